#pragma once
// The running timers: which are due, in what order they fire, and how long the event loop
// may sleep before the next one.
#include <cstdint>
#include <functional>
#include <vector>

namespace vx {

class Timer;

class TimerQueue {
public:
    void add(Timer* t);
    void remove(Timer* t);
    void clear() { timers_.clear(); }
    // Fires each timer due at now once, earliest first, until stop() says otherwise.
    // Handlers may start and stop timers: one stopped by an earlier handler does not fire.
    void fire_due(uint64_t now, const std::function<bool()>& stop);
    // Milliseconds from now until the earliest deadline: 0 when one is due, -1 when no
    // timer runs (the loop may sleep until input arrives).
    int wait_ms(uint64_t now) const;

private:
    bool contains(const Timer* t) const;

    std::vector<Timer*> timers_;
};

} // namespace vx
