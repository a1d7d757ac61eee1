#include "x11_fullscreen.h"

#ifdef VX_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>
#endif

namespace vx::x11 {

#ifdef VX_HAVE_X11

namespace {

// Before a window is mapped its state is a property that the window manager reads when it
// maps it; the other states in it (SDL may have put some there) are kept.
void set_initial_state(Display* d, ::Window w, Atom state, Atom fullscreen, bool on) {
    std::vector<Atom> atoms;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        if (type == XA_ATOM && format == 32) {
            const auto* list = reinterpret_cast<const Atom*>(data);
            atoms.assign(list, list + count);
        }
        XFree(data);
    }
    atoms.erase(std::remove(atoms.begin(), atoms.end(), fullscreen), atoms.end());
    if (on) atoms.push_back(fullscreen);
    XChangeProperty(d, w, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms.data()),
                    static_cast<int>(atoms.size()));
}

// A mapped window asks the window manager, which may or may not be there.
void request_state(Display* d, ::Window w, Atom state, Atom fullscreen, bool on) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = state;
    e.xclient.format = 32;
    e.xclient.data.l[0] = on ? 1 : 0; // _NET_WM_STATE_ADD or _REMOVE
    e.xclient.data.l[1] = static_cast<long>(fullscreen);
    e.xclient.data.l[3] = 1; // asked by an application
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureNotifyMask | SubstructureRedirectMask,
               &e);
}

} // namespace

bool set_fullscreen(SDL_Window* window, bool on) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* d = info.info.x11.display;
    const ::Window w = info.info.x11.window;
    const Atom state = XInternAtom(d, "_NET_WM_STATE", False);
    const Atom fullscreen = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN)
        request_state(d, w, state, fullscreen, on);
    else
        set_initial_state(d, w, state, fullscreen, on);
    XFlush(d);
    return true;
}

#else

bool set_fullscreen(SDL_Window*, bool) {
    return false;
}

#endif

} // namespace vx::x11
