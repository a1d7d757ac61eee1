#include "x11_owner.h"

#ifdef VX_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace vx::x11 {

#ifdef VX_HAVE_X11

namespace {

bool x11_of(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

// The owner belongs to another process and may close at any moment: what fails on it is
// caught here, on this connection alone, instead of ending the viewer.
bool g_failed = false;
int note_failure(Display*, XErrorEvent*) {
    g_failed = true;
    return 0;
}

} // namespace

uint64_t window_id(SDL_Window* window) {
    SDL_SysWMinfo info;
    return x11_of(window, info) ? info.info.x11.window : 0;
}

bool set_foreign_owner(SDL_Window* window, uint64_t owner) {
    SDL_SysWMinfo info;
    if (!x11_of(window, info)) return false;
    Display* d = info.info.x11.display;
    const ::Window w = info.info.x11.window;
    XSync(d, False); // earlier requests' errors go to the handler they belong to
    g_failed = false;
    const XErrorHandler previous = XSetErrorHandler(note_failure);
    if (owner == 0) {
        XDeleteProperty(d, w, XA_WM_TRANSIENT_FOR);
    } else {
        const auto owner_window = static_cast<::Window>(owner);
        XSetTransientForHint(d, w, owner_window);
        // The group the owner's program put its windows in (a hint, not a window).
        if (XWMHints* theirs = XGetWMHints(d, owner_window)) {
            if (theirs->flags & WindowGroupHint) {
                XWMHints* ours = XGetWMHints(d, w);
                XWMHints fresh{};
                XWMHints& hints = ours ? *ours : fresh;
                hints.flags |= WindowGroupHint;
                hints.window_group = theirs->window_group;
                XSetWMHints(d, w, &hints);
                if (ours) XFree(ours);
            }
            XFree(theirs);
        }
    }
    XSync(d, False);
    XSetErrorHandler(previous);
    return !g_failed;
}

#else

uint64_t window_id(SDL_Window*) {
    return 0;
}

bool set_foreign_owner(SDL_Window*, uint64_t) {
    return false;
}

#endif

} // namespace vx::x11
