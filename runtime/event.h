#pragma once
// A screen's handler for one event of a control: set by the screen when it loads, raised by
// the control. Raising an event nobody handles does nothing.
#include <functional>
#include <utility>

namespace vx {

template <class... Args> class EventHandler {
public:
    EventHandler& operator=(std::function<void(Args...)> f) {
        fn_ = std::move(f);
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    void operator()(Args... args) const {
        if (fn_) fn_(std::forward<Args>(args)...);
    }

private:
    std::function<void(Args...)> fn_;
};

} // namespace vx
