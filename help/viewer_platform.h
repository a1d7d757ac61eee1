#pragma once
// The platform as the viewer's runtime sees it: every call goes to the real platform,
// except that a window's close box is held back for the viewer (it hides that one window;
// the runtime on its own would end the whole program), that the viewer's own loop can
// wait for the next event without taking it, and that every window it shows belongs to the
// program's window it was told of.
#include "platform/forwarding_platform.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vx::help {

class ViewerPlatform final : public ForwardingPlatform {
public:
    // own makes a window a dialog of another program's window (NativePlatform's
    // set_foreign_owner); without it ownership is only recorded.
    using OwnWindow = std::function<void(WindowId, uint64_t)>;
    explicit ViewerPlatform(Platform& real, OwnWindow own = {})
        : ForwardingPlatform(real), own_(std::move(own)) {}

    // The desktop's handle of the program's window that windows shown from now on belong
    // to (0: none).
    void set_owner(uint64_t handle) { owner_ = handle; }
    uint64_t owner() const { return owner_; }

    // The windows whose close box was used since the last call.
    std::vector<WindowId> take_close_requests() { return std::exchange(closes_, {}); }

    // Blocks until a window event arrives or the real platform is woken; the event is the
    // next one poll_event hands out.
    void wait() {
        if (!waited_) waited_ = wait_event(-1);
    }

    std::optional<Event> poll_event() override {
        if (waited_) return std::exchange(waited_, std::nullopt);
        while (auto e = real().poll_event())
            if (!held_back(*e)) return e;
        return std::nullopt;
    }
    std::optional<Event> wait_event(int timeout_ms) override {
        if (waited_) return std::exchange(waited_, std::nullopt);
        auto e = real().wait_event(timeout_ms);
        return e && held_back(*e) ? poll_event() : e;
    }

    void show_window(WindowId id, bool visible) override {
        // Before it is mapped: window managers read ownership then.
        if (visible && own_) own_(id, owner_);
        real().show_window(id, visible);
    }

private:
    bool held_back(const Event& e) {
        if (e.kind != EventKind::CloseRequested) return false;
        closes_.push_back(e.window);
        return true;
    }

    OwnWindow own_;
    uint64_t owner_ = 0;
    std::vector<WindowId> closes_;
    std::optional<Event> waited_;
};

} // namespace vx::help
