#include "x_session.h"

#include <cstdio>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <stdexcept>

namespace vx::e2e {

namespace {

// The channel of pixel selected by mask, widened to 8 bits.
uint32_t channel(unsigned long pixel, unsigned long mask) {
    if (!mask) return 0;
    int shift = 0, bits = 0;
    while (!((mask >> shift) & 1)) ++shift;
    while ((mask >> (shift + bits)) & 1) ++bits;
    uint32_t v = static_cast<uint32_t>((pixel & mask) >> shift);
    if (bits >= 8) return v >> (bits - 8);
    uint32_t wide = 0;
    for (int filled = 0; filled < 8; filled += bits) wide = (wide << bits) | v;
    const int total = ((8 + bits - 1) / bits) * bits;
    return wide >> (total - 8);
}

} // namespace

XSession::~XSession() {
    close();
}

void XSession::close() {
    if (d_) XCloseDisplay(d_);
    d_ = nullptr;
}

namespace {
// A window of the program under test may vanish between listing and asking about it; Xlib's
// default handler would end the test process for that BadWindow.
int tolerate_vanished_windows(Display*, XErrorEvent* e) {
    if (e->error_code == BadWindow || e->error_code == BadDrawable) return 0;
    std::fprintf(stderr, "X error %d (request %d)\n", e->error_code, e->request_code);
    return 0;
}
} // namespace

bool XSession::open(const std::string& display) {
    d_ = XOpenDisplay(display.c_str());
    if (!d_) return false;
    XSetErrorHandler(&tolerate_vanished_windows);
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    return XTestQueryExtension(d_, &event_base, &error_base, &major, &minor);
}

Screenshot XSession::screenshot() {
    const Window root = DefaultRootWindow(d_);
    XWindowAttributes a{};
    XGetWindowAttributes(d_, root, &a);
    XImage* img = XGetImage(d_, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!img) throw std::runtime_error("XGetImage on the root window failed");
    Screenshot s{a.width, a.height, a.depth, {}};
    s.rgb.resize(static_cast<size_t>(a.width) * a.height);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const unsigned long p = XGetPixel(img, x, y);
            s.rgb[static_cast<size_t>(y) * a.width + x] = channel(p, img->red_mask) << 16 |
                                                          channel(p, img->green_mask) << 8 |
                                                          channel(p, img->blue_mask);
        }
    XDestroyImage(img);
    return s;
}

uint32_t XSession::pixel(int x, int y) {
    XImage* img = XGetImage(d_, DefaultRootWindow(d_), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) throw std::runtime_error("XGetImage of one pixel failed");
    const unsigned long p = XGetPixel(img, 0, 0);
    const uint32_t rgb = channel(p, img->red_mask) << 16 | channel(p, img->green_mask) << 8 |
                         channel(p, img->blue_mask);
    XDestroyImage(img);
    return rgb;
}

void XSession::watch_windows() {
    XSelectInput(d_, DefaultRootWindow(d_), SubstructureNotifyMask);
    XSync(d_, False);
}

std::vector<WindowChange> XSession::changes() {
    std::vector<WindowChange> out;
    while (XPending(d_)) {
        XEvent e;
        XNextEvent(d_, &e);
        const auto now = std::chrono::steady_clock::now();
        switch (e.type) {
        case CreateNotify:
            sizes_[e.xcreatewindow.window] = {e.xcreatewindow.width, e.xcreatewindow.height};
            break;
        case ConfigureNotify:
            sizes_[e.xconfigure.window] = {e.xconfigure.width, e.xconfigure.height};
            break;
        case MapNotify:
        case UnmapNotify: {
            const XWindow w = e.type == MapNotify ? e.xmap.window : e.xunmap.window;
            const auto size = sizes_[w];
            out.push_back({now, w, e.type == MapNotify, size.first, size.second});
            break;
        }
        default:
            break;
        }
    }
    return out;
}

std::vector<std::string> XSession::window_states(XWindow w) {
    std::vector<std::string> names;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d_, w, XInternAtom(d_, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM,
                           &type, &format, &count, &after, &data) != Success ||
        !data)
        return names;
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count; ++i)
        if (char* name = XGetAtomName(d_, atoms[i])) {
            names.emplace_back(name);
            XFree(name);
        }
    XFree(data);
    return names;
}

std::vector<TopWindow> XSession::top_windows() {
    std::vector<TopWindow> out;
    Window root_return = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d_, DefaultRootWindow(d_), &root_return, &parent, &children, &count))
        return out;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(d_, children[i], &a) || a.map_state != IsViewable) continue;
        TopWindow w{children[i], {}, a.x, a.y, a.width, a.height};
        w.name = window_name(children[i]);
        out.push_back(w);
    }
    if (children) XFree(children);
    return out;
}

std::string XSession::window_name(XWindow w) {
    // SDL names its windows through the EWMH property only for some of them.
    const Atom net_name = XInternAtom(d_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d_, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(d_, w, net_name, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    char* legacy = nullptr;
    if (name.empty() && XFetchName(d_, w, &legacy) && legacy) {
        name = legacy;
        XFree(legacy);
    }
    return name;
}

unsigned XSession::keycode(const std::string& keysym) {
    const KeySym sym = XStringToKeysym(keysym.c_str());
    if (sym == NoSymbol) throw std::invalid_argument("unknown keysym " + keysym);
    const KeyCode code = XKeysymToKeycode(d_, sym);
    if (!code) throw std::invalid_argument("no key for keysym " + keysym);
    return code;
}

void XSession::key_down(const std::string& keysym) {
    XTestFakeKeyEvent(d_, keycode(keysym), True, CurrentTime);
    XSync(d_, False);
}

void XSession::key_up(const std::string& keysym) {
    XTestFakeKeyEvent(d_, keycode(keysym), False, CurrentTime);
    XSync(d_, False);
}

void XSession::key(const std::string& keysym, bool with_shift) {
    if (with_shift) key_down("Shift_L");
    key_down(keysym);
    key_up(keysym);
    if (with_shift) key_up("Shift_L");
}

void XSession::move_pointer(int x, int y) {
    XTestFakeMotionEvent(d_, DefaultScreen(d_), x, y, CurrentTime);
    XSync(d_, False);
}

void XSession::click(int button, int count) {
    for (int i = 0; i < count; ++i) {
        XTestFakeButtonEvent(d_, static_cast<unsigned>(button), True, CurrentTime);
        XTestFakeButtonEvent(d_, static_cast<unsigned>(button), False, CurrentTime);
    }
    XSync(d_, False);
}

void XSession::focus(XWindow w) {
    XSetInputFocus(d_, w, RevertToParent, CurrentTime);
    XSync(d_, False);
}

} // namespace vx::e2e
