/*
 * Inspects and drives an X display over one Xlib connection, d_, which open() must set before
 * anything but close() is called. Pixels, properties and the window tree are asked of the server
 * on each call; window sizes are remembered in sizes_, which changes() fills from the events
 * watch_windows() selects. Input goes through XTEST, except in warp_pointer(), which runs a
 * separate process on the same display. Calls that send input end in XSync, so the server has
 * processed them on return, though other clients may not have reacted yet.
 */
#include "x_session.h"

#include "child_process.h"

#include <cstdio>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>
#include <stdexcept>
#include <thread>

namespace vx::e2e {

namespace {

// The channel of pixel selected by mask, widened to 8 bits.
uint32_t channel(unsigned long pixel, unsigned long mask) {
    // A visual without colour masks gives 0 here; the search for the lowest set bit below would
    // never end on it.
    if (!mask) return 0;
    int shift = 0, bits = 0;
    while (!((mask >> shift) & 1)) ++shift;
    while ((mask >> (shift + bits)) & 1) ++bits;
    uint32_t v = static_cast<uint32_t>((pixel & mask) >> shift);
    // Wider channels keep their top 8 bits: a 10-bit 1023 becomes 1023 >> 2 = 255.
    if (bits >= 8) return v >> (bits - 8);
    uint32_t wide = 0;
    // Repeats the level's bits until at least 8 are filled, so that full intensity widens to 255
    // and not to 248. With mask 0xF800, shift is 11 and bits is 5: level 16 becomes 16 << 5 | 16 =
    // 528 after two rounds, total is 10, and 528 >> 2 gives 132.
    for (int filled = 0; filled < 8; filled += bits) wide = (wide << bits) | v;
    const int total = ((8 + bits - 1) / bits) * bits;
    return wide >> (total - 8);
}

} // namespace

XSession::~XSession() {
    close();
}

// Clearing d_ makes a second call harmless, so a test may close early and the destructor can still
// run.
void XSession::close() {
    if (d_) XCloseDisplay(d_);
    d_ = nullptr;
}

namespace {
// A window of the program under test may vanish between listing and asking about it; Xlib's
// default handler would end the test process for that BadWindow.
int tolerate_vanished_windows(Display*, XErrorEvent* e) {
    // Returning lets the failed call report its error through its own result, such as a null image
    // or a zero status, which the methods below check. Other errors are printed but do not end the
    // process either.
    if (e->error_code == BadWindow || e->error_code == BadDrawable) return 0;
    std::fprintf(stderr, "X error %d (request %d)\n", e->error_code, e->request_code);
    return 0;
}
} // namespace

bool XSession::open(const std::string& display) {
    d_ = XOpenDisplay(display.c_str());
    if (!d_) return false;
    // Xlib keeps one error handler for the whole process, so this applies to its other X
    // connections too.
    XSetErrorHandler(&tolerate_vanished_windows);
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    // When XTEST is absent the connection stays open despite the false result, until close() or
    // the destructor ends it.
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
            // The masks come from the image itself, so the same code serves 16-bit and 24-bit
            // screens. Rows are packed without padding, which is what Screenshot::at() relies on.
            s.rgb[static_cast<size_t>(y) * a.width + x] = channel(p, img->red_mask) << 16 |
                                                          channel(p, img->green_mask) << 8 |
                                                          channel(p, img->blue_mask);
        }
    XDestroyImage(img);
    return s;
}

// Fetches a 1 by 1 image, so the cost does not grow with the screen. Coordinates outside the root
// window make the server refuse the request, which ends in the exception.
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
    // Waits until the server has taken the event selection, so a window created right after this
    // call is not missed.
    XSync(d_, False);
}

// Drains the queued events without blocking. Creations and configurations just update sizes_; each
// map or unmap adds one entry, in the order the server sent them.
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
            // Map and unmap events carry no size, so the last one reported is used. A window that
            // was there before watch_windows() and has not been configured since reads as 0 by 0.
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
    // Xlib hands over 32-bit property items as an array of longs, even where long has 64 bits, so
    // the data can be read as Atom directly.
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
        // A window destroyed since XQueryTree listed it fails this query and is left out, just
        // like an unmapped one.
        if (!XGetWindowAttributes(d_, children[i], &a) || a.map_state != IsViewable) continue;
        TopWindow w{children[i], {}, a.x, a.y, a.width, a.height};
        w.name = window_name(children[i]);
        out.push_back(w);
    }
    if (children) XFree(children);
    return out;
}

// Walks the tree depth first with a stack. XQueryTree lists siblings bottom to top and the last
// one is popped first, so among siblings of the same name the topmost is found. The root itself is
// never a match.
std::optional<XWindow> XSession::find_window_named(const std::string& name) {
    std::vector<Window> todo{DefaultRootWindow(d_)};
    while (!todo.empty()) {
        const Window w = todo.back();
        todo.pop_back();
        if (w != DefaultRootWindow(d_) && window_name(w) == name) return w;
        Window root_return = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        // The window may have gone since its parent was listed; the search then carries on with
        // the rest.
        if (!XQueryTree(d_, w, &root_return, &parent, &children, &count)) continue;
        todo.insert(todo.end(), children, children + count);
        if (children) XFree(children);
    }
    return std::nullopt;
}

// Prefers the UTF-8 _NET_WM_NAME and falls back to the older WM_NAME when that is absent or empty.
// The length of 1024 counts 32-bit units, so up to 4096 bytes of the name are read.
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

std::string XSession::text_property(XWindow w, const std::string& property) {
    XTextProperty text{};
    std::string value;
    if (XGetTextProperty(d_, w, &text, XInternAtom(d_, property.c_str(), False)) && text.value) {
        value.assign(reinterpret_cast<char*>(text.value), text.nitems);
        XFree(text.value);
    }
    return value;
}

XWindow XSession::transient_for(XWindow w) {
    Window owner = 0;
    return XGetTransientForHint(d_, w, &owner) ? owner : 0;
}

XWindow XSession::window_group(XWindow w) {
    XWindow group = 0;
    if (XWMHints* hints = XGetWMHints(d_, w)) {
        // The group field holds a meaningful value only if its flag is set, as a client may send
        // hints without one.
        if (hints->flags & WindowGroupHint) group = hints->window_group;
        XFree(hints);
    }
    return group;
}

// A window manager marks the windows it manages with WM_STATE.
bool XSession::managed(XWindow w) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Asks for zero bytes of the value, since the type alone answers the question: it stays 0 when
    // the property does not exist. A vanished window makes the call fail and counts as not
    // managed.
    const bool has =
        XGetWindowProperty(d_, w, XInternAtom(d_, "WM_STATE", False), 0, 0, False, AnyPropertyType,
                           &type, &format, &count, &after, &data) == Success &&
        type != 0;
    if (data) XFree(data);
    return has;
}

std::vector<XWindow> XSession::client_windows(XWindow top) {
    std::vector<XWindow> out;
    std::vector<XWindow> todo{top};
    while (!todo.empty()) {
        const XWindow w = todo.back();
        todo.pop_back();
        if (managed(w)) {
            out.push_back(w);
            // The search does not go below a managed window, so a program's own child windows are
            // not taken for separate clients.
            continue;
        }
        Window root = 0, parent = 0, *children = nullptr;
        unsigned n = 0;
        if (XQueryTree(d_, w, &root, &parent, &children, &n)) {
            for (unsigned i = 0; i < n; ++i) todo.push_back(children[i]);
            if (children) XFree(children);
        }
    }
    if (out.empty()) out.push_back(top); // no window manager: the top-level window is ours
    return out;
}

std::pair<int, int> XSession::position_in_parent(XWindow w) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d_, w, &a)) return {-1, -1};
    return {a.x, a.y};
}

bool XSession::wait_for_window_manager(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // Each round maps a new probe and gives it 300 ms to receive WM_STATE, because one mapped
        // too early in the manager's startup may never be taken in. The deadline is checked
        // between rounds, so the wait can run past timeout by about one round.
        const Window probe = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 10, 10, 0, 0, 0);
        XMapWindow(d_, probe);
        XSync(d_, False);
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        bool ok = false;
        while (!ok && std::chrono::steady_clock::now() < give_up) {
            ok = managed(probe);
            if (!ok) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The probe goes before success is reported, so it cannot turn up in the test's
        // screenshots or window lists.
        XDestroyWindow(d_, probe);
        XSync(d_, False);
        if (ok) return true;
    }
    return false;
}

XWindow XSession::open_bottom_panel(int height, uint32_t rgb) {
    const int screen = DefaultScreen(d_);
    const int width = DisplayWidth(d_, screen), screen_h = DisplayHeight(d_, screen);
    XColor c{};
    // X colour channels have 16 bits; multiplying by 257 repeats the byte, so 0xFF becomes 0xFFFF
    // and 0x80 becomes 0x8080.
    c.red = static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 257);
    c.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 257);
    c.blue = static_cast<unsigned short>((rgb & 0xFF) * 257);
    c.flags = DoRed | DoGreen | DoBlue;
    // Fills in c.pixel, the value in the screen's own format that the window background needs. On
    // a 16-bit screen it is the nearest colour available, so a screenshot may read slightly
    // different from rgb.
    XAllocColor(d_, DefaultColormap(d_, screen), &c);
    const Window w = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, screen_h - height, width,
                                         height, 0, 0, c.pixel);
    // The type, struts and size hints are all set before XMapWindow, since a window manager reads
    // them when it takes the window in.
    const Atom dock = XInternAtom(d_, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(d_, w, XInternAtom(d_, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&dock), 1);
    // left, right, top, bottom, then the start and end of each strip
    const long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1};
    // For a panel 40 high on a screen 1024 wide, the bottom entry is 40 and its strip runs from 0
    // to 1023, both ends included. The older _NET_WM_STRUT below takes just the first four values.
    XChangeProperty(d_, w, XInternAtom(d_, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
    XChangeProperty(d_, w, XInternAtom(d_, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 4);
    // Placed where it asks: a window manager places a window without this hint itself.
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = 0;
    hints.y = screen_h - height;
    hints.width = width;
    hints.height = height;
    XSetWMNormalHints(d_, w, &hints);
    XStoreName(d_, w, "panel");
    XMapWindow(d_, w);
    XSync(d_, False);
    return w;
}

// Finds the physical key, not the shift state it needs: on a usual layout "a" and "A" give the
// same key, so a capital letter takes with_shift in key().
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

void XSession::nudge_pointer() {
    XTestFakeRelativeMotionEvent(d_, 1, 0, CurrentTime);
    XTestFakeRelativeMotionEvent(d_, -1, 0, CurrentTime);
    XSync(d_, False);
}

void XSession::warp_pointer(int x, int y) {
    // xdotool itself, as the engineer's scripts call it: it warps the pointer.
    ChildProcess xdotool;
    // DisplayString is the name this connection was opened with, so xdotool reaches the same
    // server.
    const std::string err =
        xdotool.start({"/usr/bin/xdotool", "mousemove", std::to_string(x), std::to_string(y)},
                      {{"DISPLAY", DisplayString(d_)}}, "", "");
    // Waiting for the exit ensures the warp has been sent before the test goes on. A failed start
    // leaves status empty and so ends in the same exception as a non-zero exit code.
    const auto status = err.empty() ? xdotool.wait_for_exit(std::chrono::seconds(5)) : std::nullopt;
    if (!status || !status->exited || status->code != 0)
        throw std::runtime_error("xdotool mousemove failed " + err);
    XSync(d_, False);
}

void XSession::click(int button, int count) {
    for (int i = 0; i < count; ++i) {
        // The presses follow each other without a pause, so a count of 2 can register as a double
        // click.
        XTestFakeButtonEvent(d_, static_cast<unsigned>(button), True, CurrentTime);
        XTestFakeButtonEvent(d_, static_cast<unsigned>(button), False, CurrentTime);
    }
    XSync(d_, False);
}

// For drags: press, move with move_pointer(), then release with a second call. The button stays
// down in the server until then.
void XSession::button(int button, bool down) {
    XTestFakeButtonEvent(d_, static_cast<unsigned>(button), down ? True : False, CurrentTime);
    XSync(d_, False);
}

XWindow XSession::input_focus() {
    Window w = 0;
    int revert = 0;
    XGetInputFocus(d_, &w, &revert);
    return w;
}

void XSession::focus(XWindow w) {
    // The window must be viewable, or the server refuses; the error handler then prints the error
    // and the focus stays where it was. If the window later goes, the focus passes to its parent.
    XSetInputFocus(d_, w, RevertToParent, CurrentTime);
    XSync(d_, False);
}

bool XSession::define_monitors(const std::vector<Area>& monitors) {
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (!XRRQueryExtension(d_, &event_base, &error_base) || !XRRQueryVersion(d_, &major, &minor) ||
        major * 100 + minor < 105)
        return false;
    const Window root = DefaultRootWindow(d_);
    XRRScreenResources* res = XRRGetScreenResourcesCurrent(d_, root);
    if (!res || res->noutput < 1) {
        if (res) XRRFreeScreenResources(res);
        return false;
    }
    // Copied out before the resources are freed; the id itself stays valid in the server.
    RROutput output = res->outputs[0];
    XRRFreeScreenResources(res);
    for (size_t i = 0; i < monitors.size(); ++i) {
        const Area& a = monitors[i];
        // The argument is the number of outputs to make room for. Just the first monitor claims
        // the real output, which replaces the automatic monitor of that output; the others are
        // areas without one.
        XRRMonitorInfo* m = XRRAllocateMonitor(d_, i == 0 ? 1 : 0);
        if (!m) return false;
        m->name = XInternAtom(d_, ("VX-" + std::to_string(i + 1)).c_str(), False);
        m->x = a.x;
        m->y = a.y;
        m->width = a.width;
        m->height = a.height;
        // About 96 dots an inch.
        m->mwidth = a.width * 254 / 960;
        m->mheight = a.height * 254 / 960;
        if (i == 0) m->outputs[0] = output;
        XRRSetMonitor(d_, root, m);
        XRRFreeMonitors(m);
    }
    XSync(d_, False);
    int count = 0;
    XRRMonitorInfo* list = XRRGetMonitors(d_, root, True, &count);
    if (list) XRRFreeMonitors(list);
    // XRRSetMonitor returns no result, so reading the active monitors back shows whether the
    // server accepted them: a refused one, or an extra one still present, makes the count differ.
    return count == static_cast<int>(monitors.size());
}

} // namespace vx::e2e
