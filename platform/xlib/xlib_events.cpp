// X events in, the runtime's events out; the wait that sleeps until one comes.
#include "platform/posix/launcher.h"
#include "runtime/keys.h"
#include "xlib_keys.h"
#include "xlib_platform.h"
#include "xlib_private.h"
#include "xlib_support.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace vx {

namespace {

// Two presses of one button this close in time and place are a double click.
constexpr unsigned long kDoubleClickMs = 500;
constexpr int kDoubleClickDistance = 4;

} // namespace

std::optional<Event> XlibPlatform::next_pending() {
    while (XPending(d_)) {
        XEvent e;
        XNextEvent(d_, &e);
        if (auto ev = translate(e)) return ev;
    }
    return std::nullopt;
}

std::optional<Event> XlibPlatform::poll_event() {
    return next_pending();
}

// Sleeps on the server's connection and the wake pipe together: an idle program takes no CPU.
std::optional<Event> XlibPlatform::wait_event(int timeout_ms) {
    posix::reap_children();
    const uint64_t deadline = timeout_ms < 0 ? 0 : ticks_ms() + static_cast<uint64_t>(timeout_ms);
    for (;;) {
        if (auto ev = next_pending()) return ev;
        int left = -1;
        if (timeout_ms >= 0) {
            const uint64_t now = ticks_ms();
            left = now >= deadline ? 0 : static_cast<int>(deadline - now);
        }
        pollfd fds[2] = {{ConnectionNumber(d_), POLLIN, 0}, {wake_pipe_[0], POLLIN, 0}};
        const int ready = poll(fds, wake_pipe_[0] >= 0 ? 2 : 1, left);
        if (ready < 0 && errno != EINTR) return std::nullopt;
        if (fds[1].revents & POLLIN) {
            char drain[64];
            while (read(wake_pipe_[0], drain, sizeof drain) > 0) {}
            return std::nullopt;
        }
        if (fds[0].revents & (POLLHUP | POLLERR)) {
            Event quit; // the server went: nothing more will come
            return quit;
        }
        if (ready == 0) return next_pending();
    }
}

void XlibPlatform::wake() {
    if (wake_pipe_[1] >= 0) (void)!write(wake_pipe_[1], "w", 1);
}

std::optional<Event> XlibPlatform::translate(XEvent& e) {
    Window* w = find_xid(e.xany.window);
    if (!w) {
        // The root window: the screen's size changed.
        if (e.type == ConfigureNotify && e.xconfigure.window == DefaultRootWindow(d_)) {
            if (const auto m = xlib::monitor_holding(d_, origin_))
                open_on_monitor(*m);
            else
                monitor_size_ = {e.xconfigure.width, e.xconfigure.height};
            Event ev;
            ev.kind = EventKind::DisplayChanged;
            return ev;
        }
        return std::nullopt;
    }
    const WindowId id = w->id;
    Event ev;
    ev.window = id;
    switch (e.type) {
    case KeyPress:
    case KeyRelease: {
        const bool down = e.type == KeyPress;
        ev.kind = down ? EventKind::KeyDown : EventKind::KeyUp;
        ev.key = xlib::classic_key_code(XLookupKeysym(&e.xkey, 0), e.xkey.keycode);
        if (!ev.key) return std::nullopt;
        // The state is as it was before this key: a modifier counts from its own press on.
        ev.shift = xlib::classic_shift_mask(e.xkey.state);
        if (down)
            ev.shift |= xlib::shift_of_key(ev.key);
        else
            ev.shift &= ~xlib::shift_of_key(ev.key);
        if (down) {
            KeySym typed = 0;
            char text[8];
            XLookupString(&e.xkey, text, sizeof text, &typed, nullptr);
            if (!(ev.shift & (shiftmask::Ctrl | shiftmask::Alt)))
                ev.ch = xlib::typed_character(typed);
            if (!ev.ch) ev.ch = control_character(ev.key, ev.shift);
        }
        return ev;
    }

    case MotionNotify:
        ev.kind = EventKind::MouseMove;
        ev.x = e.xmotion.x;
        ev.y = e.xmotion.y;
        ev.buttons = buttons_held_;
        ev.shift = xlib::classic_shift_mask(e.xmotion.state);
        return ev;

    case ButtonPress:
    case ButtonRelease: {
        const bool down = e.type == ButtonPress;
        ev.x = e.xbutton.x;
        ev.y = e.xbutton.y;
        ev.shift = xlib::classic_shift_mask(e.xbutton.state);
        if (const int notches = xlib::wheel_notches(e.xbutton.button)) {
            if (!down) return std::nullopt;
            ev.kind = EventKind::MouseWheel;
            ev.wheel = notches;
            ev.buttons = buttons_held_;
            return ev;
        }
        ev.button = xlib::classic_button(e.xbutton.button);
        if (!ev.button) return std::nullopt;
        ev.kind = down ? EventKind::MouseDown : EventKind::MouseUp;
        buttons_held_ = down ? (buttons_held_ | ev.button) : (buttons_held_ & ~ev.button);
        ev.buttons = buttons_held_;
        if (down) {
            // Without a window manager nobody gives a clicked window the keyboard: a press on
            // ours takes it, as any desktop would.
            if (focused_ != id && w->mapped)
                XSetInputFocus(d_, w->xid, RevertToParent, e.xbutton.time);
            Press& last = last_press_;
            const bool again = last.button == ev.button &&
                               e.xbutton.time - last.time <= kDoubleClickMs &&
                               std::abs(last.at.x - ev.x) <= kDoubleClickDistance &&
                               std::abs(last.at.y - ev.y) <= kDoubleClickDistance;
            last = {ev.button, e.xbutton.time, {ev.x, ev.y}, again ? last.clicks + 1 : 1};
            ev.clicks = last.clicks;
        }
        return ev;
    }

    case Expose:
        // The picture still holds the last frame where it is not lent: put it back at once,
        // and tell the runtime in case it wants to draw afresh.
        if (w->picture.image && !w->lent && !w->needs_whole)
            put(*w, {e.xexpose.x, e.xexpose.y, e.xexpose.width, e.xexpose.height});
        if (e.xexpose.count > 0) return std::nullopt;
        if (!w->lent) XFlush(d_);
        ev.kind = EventKind::Exposed;
        return ev;

    case ConfigureNotify: {
        const Size size{e.xconfigure.width, e.xconfigure.height};
        if (size == w->size) return std::nullopt;
        // A window covering its monitor follows it, so a new size is a new screen mode; any
        // window's next frame goes out whole.
        w->size = size;
        w->needs_whole = true;
        ev.kind = w->fullscreen ? EventKind::DisplayChanged : EventKind::Exposed;
        return ev;
    }

    case MapNotify:
        w->mapped = true;
        if (!w->iconified) return std::nullopt;
        w->iconified = false;
        ev.kind = EventKind::Restored;
        return ev;

    case UnmapNotify:
        w->mapped = false;
        if (w->hidden_by_us) return std::nullopt;
        w->iconified = true;
        ev.kind = EventKind::Minimized;
        return ev;

    case FocusIn:
    case FocusOut:
        // Grabs and the pointer moving between our own windows' parts are no change of the
        // active window.
        if (e.xfocus.mode == NotifyGrab || e.xfocus.mode == NotifyUngrab ||
            e.xfocus.detail == NotifyInferior || e.xfocus.detail == NotifyPointer)
            return std::nullopt;
        if (e.type == FocusIn) {
            focused_ = id;
            ev.kind = EventKind::FocusGained;
        } else {
            if (focused_ == id) focused_ = kNoWindow;
            ev.kind = EventKind::FocusLost;
        }
        return ev;

    case ClientMessage: {
        if (e.xclient.message_type != atoms_->wm_protocols) return std::nullopt;
        const auto protocol = static_cast<Atom>(e.xclient.data.l[0]);
        if (protocol == atoms_->net_wm_ping) {
            // The window manager asks whether we still answer.
            XEvent reply = e;
            reply.xclient.window = DefaultRootWindow(d_);
            XSendEvent(d_, DefaultRootWindow(d_), False,
                       SubstructureRedirectMask | SubstructureNotifyMask, &reply);
            return std::nullopt;
        }
        if (protocol != atoms_->wm_delete_window) return std::nullopt;
        ev.kind = EventKind::CloseRequested;
        return ev;
    }

    default:
        return std::nullopt;
    }
}

} // namespace vx
