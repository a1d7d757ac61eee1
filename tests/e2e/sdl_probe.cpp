// A small program on the real SDL platform for the end-to-end tests of the backend: it
// fills a full-screen window with a known pattern and reports every event it receives on
// standard output, one line each. Keys: M shows a message box, P presents a changed
// rectangle, C reports where the platform says the pointer is, L sends an event to a window
// already gone on a connection of its own whose error is read only after the platform has
// quit (as SDL's own wake-ups are read when it quits).
#include "platform/sdl/sdl_platform.h"
#include "probe_pattern.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>

namespace {

// The connection of the late send, closed (and its error read) after the platform has quit.
class LateSend {
public:
    ~LateSend() {
        if (d_) XCloseDisplay(d_);
    }
    void send() {
        if (!d_) d_ = XOpenDisplay(nullptr);
        if (!d_) return;
        const Window gone = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 1, 1, 0, 0, 0);
        XDestroyWindow(d_, gone);
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = gone;
        e.xclient.format = 32;
        // Not flushed: a flush may read the error at once, while the platform runs. Held
        // back, the requests go out and the error comes back as the connection closes.
        XSendEvent(d_, gone, False, NoEventMask, &e);
    }

private:
    Display* d_ = nullptr;
};

const char* kind_name(vx::EventKind k) {
    using vx::EventKind;
    switch (k) {
    case EventKind::Quit:
        return "Quit";
    case EventKind::KeyDown:
        return "KeyDown";
    case EventKind::KeyUp:
        return "KeyUp";
    case EventKind::MouseMove:
        return "MouseMove";
    case EventKind::MouseDown:
        return "MouseDown";
    case EventKind::MouseUp:
        return "MouseUp";
    case EventKind::MouseWheel:
        return "MouseWheel";
    case EventKind::Exposed:
        return "Exposed";
    case EventKind::FocusGained:
        return "FocusGained";
    case EventKind::FocusLost:
        return "FocusLost";
    case EventKind::Minimized:
        return "Minimized";
    case EventKind::Restored:
        return "Restored";
    case EventKind::CloseRequested:
        return "CloseRequested";
    case EventKind::DisplayChanged:
        return "DisplayChanged";
    }
    return "?";
}

void report(const vx::Event& e) {
    std::printf("%s key=%d ch=%d shift=%d x=%d y=%d button=%d buttons=%d clicks=%d wheel=%d\n",
                kind_name(e.kind), e.key, e.ch, e.shift, e.x, e.y, e.button, e.buttons, e.clicks,
                e.wheel);
    std::fflush(stdout);
}

} // namespace

int main() {
    LateSend late;
    std::string error;
    auto platform = vx::SdlPlatform::create(error);
    if (!platform) {
        std::fprintf(stderr, "vx_sdl_probe: %s\n", error.c_str());
        return 1;
    }
    vx::WindowSpec spec;
    spec.title = "vx_sdl_probe";
    spec.fullscreen = true;
    const vx::WindowId win = platform->create_window(spec);
    platform->show_window(win, true);
    const vx::Rect r = platform->window_rect(win);
    vx::Image frame = vx::e2e::probe_pattern(r.width, r.height);
    platform->present(win, frame, {});
    // The mode in use must be one of the listed modes: the modes screen selects it there.
    const vx::DisplayMode mode = platform->current_mode();
    const auto modes = platform->display_modes();
    const auto listed = std::count(modes.begin(), modes.end(), mode);
    std::printf("Ready %d %d %d %d %d\n", r.width, r.height, mode.bits_per_pixel, mode.refresh_hz,
                static_cast<int>(listed));
    std::fflush(stdout);

    for (;;) {
        auto e = platform->wait_event(-1);
        if (!e) continue;
        report(*e);
        if (e->kind == vx::EventKind::Quit) return 0;
        if (e->kind != vx::EventKind::KeyDown) continue;
        if (e->key == 'M') {
            vx::MessageBoxSpec box;
            box.title = "Probe";
            box.text = "First line.\r\n\r\nSecond line.";
            box.icon = vx::MessageIcon::Critical;
            box.buttons = {{"OK", 1, true, false}, {"Help", 2, false, false}};
            box.parent = win;
            std::printf("MessageBox %d\n", platform->message_box(box));
        } else if (e->key == 'P') {
            const vx::Rect changed = vx::e2e::kProbeChangedRect;
            frame.fill_rect(changed, vx::e2e::kProbeChangedColour);
            platform->present(win, frame, {changed});
            std::printf("Presented\n");
        } else if (e->key == 'L') {
            late.send();
            std::printf("LateSend\n");
        } else if (e->key == 'C') {
            const vx::Point p = platform->cursor_position();
            std::printf("Cursor %d %d\n", p.x, p.y);
        }
        std::fflush(stdout);
    }
}
