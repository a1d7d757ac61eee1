// SDL events in, the runtime's events out.
#include "platform/posix/launcher.h"
#include "sdl_input_map.h"
#include "sdl_platform.h"

namespace vx {

namespace {

// The first character of a UTF-8 text, 0 when there is none.
int first_code_point(const char* text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    if (!s[0]) return 0;
    if (s[0] < 0x80) return s[0];
    int extra = s[0] >= 0xF0 ? 3 : s[0] >= 0xE0 ? 2 : 1;
    int cp = s[0] & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if ((s[i] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    return cp;
}

} // namespace

std::optional<Event> SdlPlatform::poll_event() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (auto ev = translate(e)) return ev;
    return std::nullopt;
}

std::optional<Event> SdlPlatform::wait_event(int timeout_ms) {
    posix::reap_children();
    keep_a_window_to_wait_on();
    // SDL sleeps on the display connection here: an idle program takes no CPU.
    if (timeout_ms < 0) {
        SDL_Event e;
        while (SDL_WaitEvent(&e)) {
            if (e.type == wake_event_) return std::nullopt;
            if (auto ev = translate(e)) return ev;
        }
        return std::nullopt;
    }
    const uint64_t deadline = SDL_GetTicks64() + static_cast<uint64_t>(timeout_ms);
    for (;;) {
        const uint64_t now = SDL_GetTicks64();
        const int left = now >= deadline ? 0 : static_cast<int>(deadline - now);
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, left)) return std::nullopt;
        if (e.type == wake_event_) return std::nullopt;
        if (auto ev = translate(e)) return ev;
        if (left == 0) return poll_event();
    }
}

void SdlPlatform::wake() {
    SDL_Event e{};
    e.type = wake_event_;
    SDL_PushEvent(&e);
}

void SdlPlatform::keep_a_window_to_wait_on() {
    if (!windows_.empty() || wait_window_) return;
    wait_window_ = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
}

std::optional<Event> SdlPlatform::translate(const SDL_Event& e) {
    sound_->handle_event(e);
    Event ev;
    switch (e.type) {
    case SDL_QUIT:
        ev.kind = EventKind::Quit;
        return ev;

    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        ev.kind = e.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp;
        ev.window = e.key.windowID;
        ev.key = sdl::classic_key_code(e.key.keysym.sym, e.key.keysym.scancode);
        if (!ev.key) return std::nullopt;
        ev.shift = sdl::classic_shift_mask(e.key.keysym.mod);
        if (e.type == SDL_KEYDOWN) {
            // SDL reports the typed text as an event of its own right behind the key.
            SDL_Event next;
            if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
                next.type == SDL_TEXTINPUT) {
                SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
                ev.ch = first_code_point(next.text.text);
            }
            if (!ev.ch) ev.ch = sdl::control_character(ev.key, ev.shift);
        }
        return ev;
    }

    case SDL_MOUSEMOTION: {
        SDL_Window* w = SDL_GetWindowFromID(e.motion.windowID);
        if (!w) return std::nullopt;
        ev.kind = EventKind::MouseMove;
        ev.window = e.motion.windowID;
        const Point p = to_pixels(w, e.motion.x, e.motion.y);
        ev.x = p.x;
        ev.y = p.y;
        buttons_held_ = sdl::classic_buttons_held(e.motion.state);
        ev.buttons = buttons_held_;
        ev.shift = sdl::classic_shift_mask(SDL_GetModState());
        return ev;
    }

    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        SDL_Window* w = SDL_GetWindowFromID(e.button.windowID);
        ev.button = sdl::classic_button(e.button.button);
        if (!w || !ev.button) return std::nullopt;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // Without a window manager nobody gives a clicked window the keyboard (after the help
        // viewer's window closes the focus is nowhere): a press on ours takes it, as any
        // desktop would.
        if (down && !(SDL_GetWindowFlags(w) & SDL_WINDOW_INPUT_FOCUS)) SDL_SetWindowInputFocus(w);
        ev.kind = down ? EventKind::MouseDown : EventKind::MouseUp;
        ev.window = e.button.windowID;
        const Point p = to_pixels(w, e.button.x, e.button.y);
        ev.x = p.x;
        ev.y = p.y;
        buttons_held_ = down ? (buttons_held_ | ev.button) : (buttons_held_ & ~ev.button);
        ev.buttons = buttons_held_;
        ev.clicks = e.button.clicks;
        ev.shift = sdl::classic_shift_mask(SDL_GetModState());
        return ev;
    }

    case SDL_MOUSEWHEEL: {
        SDL_Window* w = SDL_GetWindowFromID(e.wheel.windowID);
        if (!w || e.wheel.y == 0) return std::nullopt;
        ev.kind = EventKind::MouseWheel;
        ev.window = e.wheel.windowID;
        ev.wheel = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        const Point p = to_pixels(w, x, y);
        ev.x = p.x;
        ev.y = p.y;
        ev.buttons = buttons_held_;
        ev.shift = sdl::classic_shift_mask(SDL_GetModState());
        return ev;
    }

    case SDL_WINDOWEVENT:
        return translate_window_event(e.window);

    case SDL_DISPLAYEVENT:
        ev.kind = EventKind::DisplayChanged;
        return ev;

    default:
        return std::nullopt;
    }
}

std::optional<Event> SdlPlatform::translate_window_event(const SDL_WindowEvent& e) {
    Window* w = find(e.windowID);
    if (!w) return std::nullopt;
    Event ev;
    ev.window = e.windowID;
    switch (e.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        // The surface still holds the last frame: put it back at once, and tell the
        // runtime in case it wants to draw afresh.
        if (w->output && !w->needs_whole)
            w->output->show_again();
        else if (w->surface && !w->needs_whole && !w->lent)
            SDL_UpdateWindowSurface(w->sdl);
        ev.kind = EventKind::Exposed;
        return ev;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        ev.kind = EventKind::FocusGained;
        return ev;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        ev.kind = EventKind::FocusLost;
        return ev;
    case SDL_WINDOWEVENT_MINIMIZED:
        ev.kind = EventKind::Minimized;
        return ev;
    case SDL_WINDOWEVENT_RESTORED:
        ev.kind = EventKind::Restored;
        return ev;
    case SDL_WINDOWEVENT_CLOSE:
        ev.kind = EventKind::CloseRequested;
        return ev;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // A window covering its display follows it, so a new size is a new screen mode;
        // any window's next frame goes out whole.
        w->needs_whole = true;
        w->renewing = true;
        if (e.data1 == w->size.width && e.data2 == w->size.height) return std::nullopt;
        w->size = {e.data1, e.data2};
        ev.kind = w->fullscreen && w->covering ? EventKind::DisplayChanged : EventKind::Exposed;
        return ev;
    default:
        return std::nullopt;
    }
}

} // namespace vx
