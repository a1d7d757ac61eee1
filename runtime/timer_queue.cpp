/*
 * Holds plain Timer pointers in the order they were added and works out due order and sleep time
 * from each timer's own deadline when asked.
 */
#include "timer_queue.h"

#include "timer.h"

#include <algorithm>
#include <climits>

namespace vx {

bool TimerQueue::contains(const Timer* t) const {
    return std::find(timers_.begin(), timers_.end(), t) != timers_.end();
}

void TimerQueue::add(Timer* t) {
    if (!contains(t)) timers_.push_back(t);
}

void TimerQueue::remove(Timer* t) {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
}

void TimerQueue::fire_due(uint64_t now, const std::function<bool()>& stop) {
    std::vector<Timer*> due;
    for (Timer* t : timers_)
        if (t->due() <= now) due.push_back(t);
    std::stable_sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->due() < b->due(); });
    // Handlers may change timers_, so the loop walks a copy; contains() compares addresses only,
    // so a pointer removed by an earlier handler is never dereferenced.
    for (Timer* t : due) {
        if (stop()) break;
        if (contains(t)) t->fire();
    }
}

int TimerQueue::wait_ms(uint64_t now) const {
    if (timers_.empty()) return -1;
    uint64_t earliest = UINT64_MAX;
    for (const Timer* t : timers_) earliest = std::min(earliest, t->due());
    return earliest <= now ? 0 : static_cast<int>(std::min<uint64_t>(earliest - now, INT32_MAX));
}

} // namespace vx
