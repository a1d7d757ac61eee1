#pragma once
// Delta debugging: the shortest sub-list of a failing list that still fails, each candidate
// tried from the start.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

namespace vx::random_run {

// Removes ever smaller chunks while the rest still fails, down to single items; stops early
// (keeping the shortest failing list so far) once the time is spent.
template <class T>
std::vector<T> shrink_list(std::vector<T> items,
                           const std::function<bool(const std::vector<T>&)>& fails,
                           std::chrono::seconds budget = std::chrono::hours(24)) {
    const auto until = std::chrono::steady_clock::now() + budget;
    size_t parts = 2;
    while (items.size() >= 2 && std::chrono::steady_clock::now() < until) {
        const size_t chunk = (items.size() + parts - 1) / parts;
        bool removed = false;
        for (size_t start = 0; start < items.size() && std::chrono::steady_clock::now() < until;
             start += chunk) {
            std::vector<T> rest(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(start));
            rest.insert(rest.end(),
                        items.begin() +
                            static_cast<std::ptrdiff_t>(std::min(start + chunk, items.size())),
                        items.end());
            if (!fails(rest)) continue;
            items = std::move(rest);
            parts = std::max<size_t>(parts - 1, 2);
            removed = true;
            break;
        }
        if (removed) continue;
        if (chunk == 1) break;
        parts = std::min(items.size(), parts * 2);
    }
    return items;
}

} // namespace vx::random_run
