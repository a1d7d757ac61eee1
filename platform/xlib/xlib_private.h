#pragma once
// The backend's state in Xlib's own types, kept out of its header so that Xlib's macros stay
// out of the sources that use the backend.
#include "xlib_platform.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace vx {

// How this machine orders a pixel's bytes, in X's words.
constexpr int kHostByteOrder = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? LSBFirst : MSBFirst;

// The names the backend speaks to window managers with, interned once at start.
struct XlibPlatform::Atoms {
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

// How the windows show pixels: in a true-colour visual of the screen's depth, also where the
// screen's default is another kind (pixels then mean colours, with no colour map between).
struct XlibPlatform::Look {
    explicit Look(Display* d) {
        const int screen = DefaultScreen(d);
        visual = DefaultVisual(d, screen);
        depth = DefaultDepth(d, screen);
        colormap = DefaultColormap(d, screen);
        XVisualInfo info{};
        if (visual->c_class != TrueColor && XMatchVisualInfo(d, screen, depth, TrueColor, &info)) {
            visual = info.visual;
            colormap = XCreateColormap(d, RootWindow(d, screen), visual, AllocNone);
            own_colormap = true;
        }
        int count = 0;
        if (XPixmapFormatValues* formats = XListPixmapFormats(d, &count)) {
            for (int i = 0; i < count; ++i)
                if (formats[i].depth == depth) bits_per_pixel = formats[i].bits_per_pixel;
            XFree(formats);
        }
        frame_format = bits_per_pixel == 32 && visual->red_mask == 0xFF0000 &&
                       visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF &&
                       ImageByteOrder(d) == kHostByteOrder;
    }
    void release(Display* d) {
        if (own_colormap) XFreeColormap(d, colormap);
    }

    Visual* visual = nullptr;
    int depth = 0;
    Colormap colormap = 0;
    bool own_colormap = false;
    int bits_per_pixel = 0; // of a pixel of that depth in an image
    // Its pixels are the frame's own (XRGB8888 in this machine's byte order): frames can be
    // composed straight into a picture.
    bool frame_format = false;
};

} // namespace vx
