/*
 * Turns protocol names into the numeric atoms of one X server when the struct is built, so that
 * XlibPlatform::translate can compare a ClientMessage's fields with plain integers.
 */
#pragma once
// The names the backend speaks to window managers with, interned once at start.
#include "xlib_platform.h"

#include <X11/Xlib.h>

namespace vx {

struct XlibPlatform::Atoms {
    // False makes the server create a name it does not know yet, so a window manager that starts
    // later gets the same number for it.
    explicit Atoms(Display* d)
        : wm_protocols(XInternAtom(d, "WM_PROTOCOLS", False)),
          wm_delete_window(XInternAtom(d, "WM_DELETE_WINDOW", False)),
          net_wm_ping(XInternAtom(d, "_NET_WM_PING", False)),
          utf8_string(XInternAtom(d, "UTF8_STRING", False)),
          net_wm_name(XInternAtom(d, "_NET_WM_NAME", False)),
          net_wm_icon(XInternAtom(d, "_NET_WM_ICON", False)),
          net_wm_pid(XInternAtom(d, "_NET_WM_PID", False)),
          net_wm_state(XInternAtom(d, "_NET_WM_STATE", False)),
          net_wm_window_type(XInternAtom(d, "_NET_WM_WINDOW_TYPE", False)),
          net_wm_window_type_normal(XInternAtom(d, "_NET_WM_WINDOW_TYPE_NORMAL", False)),
          net_active_window(XInternAtom(d, "_NET_ACTIVE_WINDOW", False)),
          motif_wm_hints(XInternAtom(d, "_MOTIF_WM_HINTS", False)) {}

    // The type of the message; its data.l[0] then holds wm_delete_window or net_wm_ping.
    const Atom wm_protocols;
    const Atom wm_delete_window;
    const Atom net_wm_ping;
    const Atom utf8_string;
    const Atom net_wm_name;
    const Atom net_wm_icon;
    const Atom net_wm_pid;
    const Atom net_wm_state;
    const Atom net_wm_window_type;
    const Atom net_wm_window_type_normal;
    const Atom net_active_window;
    const Atom motif_wm_hints;
};

} // namespace vx
