#pragma once
// A screenshot against what it must show, pixel for pixel: the first pixel that differs,
// said so that a failure names the place and both colours.
#include "harness/x_session.h"
#include "runtime/geometry.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace vx::e2e {

// Where s first differs from want (0x00RRGGBB at x, y) inside area and outside skip; empty
// when it does not.
inline std::string first_difference(const Screenshot& s,
                                    const std::function<uint32_t(int, int)>& want, Rect area,
                                    const std::vector<Rect>& skip = {}) {
    area = area.intersected({0, 0, s.width, s.height});
    for (int y = area.y; y < area.bottom(); ++y)
        for (int x = area.x; x < area.right(); ++x)
            if (const uint32_t w = want(x, y);
                s.at(x, y) != w && std::none_of(skip.begin(), skip.end(), [&](const Rect& r) {
                    return r.contains({x, y});
                })) {
                std::ostringstream out;
                out << "at " << x << "," << y << std::hex << ": screen " << s.at(x, y)
                    << ", rendered " << w;
                return out.str();
            }
    return {};
}

// The same against another screenshot of the same size, over all of it unless only says.
inline std::string first_difference(const Screenshot& s, const Screenshot& want,
                                    const std::vector<Rect>& skip = {},
                                    Rect only = {0, 0, 1 << 20, 1 << 20}) {
    if (s.width != want.width || s.height != want.height) {
        std::ostringstream out;
        out << "screen " << s.width << "x" << s.height << ", rendered " << want.width << "x"
            << want.height;
        return out.str();
    }
    return first_difference(
        s, [&](int x, int y) { return want.at(x, y); }, only, skip);
}

} // namespace vx::e2e
