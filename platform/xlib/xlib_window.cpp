// Windows, what the window manager is told of them, and presenting finished frames into them.
#include "platform/posix/programs.h"
#include "xlib_platform.h"
#include "xlib_private.h"
#include "xlib_support.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vx {

namespace {

// Where a channel's top bits go in a pixel of the screen's format.
struct Channel {
    int shift = 0; // of the channel's lowest bit
    int bits = 0;
    explicit Channel(unsigned long mask) {
        if (!mask) return;
        while (!(mask & 1)) mask >>= 1, ++shift;
        while (mask & 1) mask >>= 1, ++bits;
        bits = std::min(bits, 8);
    }
    unsigned long place(uint32_t value8) const {
        return static_cast<unsigned long>(value8 >> (8 - bits)) << shift;
    }
};

// Copies the part r of frame into the same place of image, in the image's format: high-colour
// screens keep the top bits of each channel, as a 16-bit display driver does; nothing is
// scaled or dithered.
void copy_into(const Image& frame, const Rect& r, XImage* image) {
    const Channel red(image->red_mask), green(image->green_mask), blue(image->blue_mask);
    const bool native = image->byte_order == kHostByteOrder;
    const bool same = native && image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
                      image->green_mask == 0xFF00 && image->blue_mask == 0xFF;
    for (int y = r.y; y < r.bottom(); ++y) {
        const Pixel* src = frame.row(y) + r.x;
        char* line = image->data + static_cast<size_t>(y) * image->bytes_per_line;
        if (same) {
            std::memcpy(line + static_cast<size_t>(r.x) * 4, src, static_cast<size_t>(r.width) * 4);
            continue;
        }
        for (int i = 0; i < r.width; ++i) {
            const Pixel p = src[i];
            const unsigned long v =
                red.place((p >> 16) & 0xFF) | green.place((p >> 8) & 0xFF) | blue.place(p & 0xFF);
            if (native && image->bits_per_pixel == 16)
                reinterpret_cast<uint16_t*>(line)[r.x + i] = static_cast<uint16_t>(v);
            else
                XPutPixel(image, r.x + i, y, v);
        }
    }
}

void set_atom_list(Display* d, ::Window w, Atom property, const std::vector<Atom>& atoms) {
    if (atoms.empty()) {
        XDeleteProperty(d, w, property);
        return;
    }
    XChangeProperty(d, w, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms.data()),
                    static_cast<int>(atoms.size()));
}

std::vector<Atom> atom_list(Display* d, ::Window w, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    std::vector<Atom> atoms;
    if (XGetWindowProperty(d, w, property, 0, 64, False, XA_ATOM, &type, &format, &count, &left,
                           &data) == Success &&
        data && format == 32)
        atoms.assign(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count);
    if (data) XFree(data);
    return atoms;
}

// The executable's own name, which desktops match windows to programs by.
std::string program_name() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "vexilune";
    path[n] = 0;
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace

XlibPlatform::Window* XlibPlatform::find(WindowId id) {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

XlibPlatform::Window* XlibPlatform::find_xid(unsigned long xid) {
    for (auto& [id, w] : windows_)
        if (w.xid == xid) return &w;
    return nullptr;
}

WindowId XlibPlatform::create_window(const WindowSpec& spec) {
    const int screen = DefaultScreen(d_);
    Rect r{origin_.x + spec.bounds.x, origin_.y + spec.bounds.y, std::max(1, spec.bounds.width),
           std::max(1, spec.bounds.height)};
    if (spec.fullscreen) r = {origin_.x, origin_.y, monitor_size_.width, monitor_size_.height};
    XSetWindowAttributes a{};
    // No background: the server would clear to it before each frame arrives.
    a.background_pixmap = None;
    a.border_pixel = 0;
    a.colormap = look_->colormap;
    a.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                   PointerMotionMask | ExposureMask | StructureNotifyMask | FocusChangeMask |
                   PropertyChangeMask;
    const ::Window xid =
        XCreateWindow(d_, RootWindow(d_, screen), r.x, r.y, static_cast<unsigned>(r.width),
                      static_cast<unsigned>(r.height), 0, look_->depth, InputOutput, look_->visual,
                      CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask, &a);
    if (!xid) return kNoWindow;

    // What window managers read when the window is first mapped: its place and fixed size,
    // its name and program, that it takes the keyboard, and how it closes.
    XSizeHints* size = XAllocSizeHints();
    size->flags = USPosition | USSize | PMinSize | PMaxSize;
    size->x = r.x;
    size->y = r.y;
    size->width = size->min_width = size->max_width = r.width;
    size->height = size->min_height = size->max_height = r.height;
    XWMHints* wm = XAllocWMHints();
    wm->flags = InputHint | StateHint;
    wm->input = True;
    wm->initial_state = NormalState;
    XClassHint* cls = XAllocClassHint();
    std::string name = program_name(), class_name = name;
    cls->res_name = name.data();
    cls->res_class = class_name.data();
    XSetWMProperties(d_, xid, nullptr, nullptr, nullptr, 0, size, wm, cls);
    XFree(size);
    XFree(wm);
    XFree(cls);
    Atom protocols[] = {atoms_->wm_delete_window, atoms_->net_wm_ping};
    XSetWMProtocols(d_, xid, protocols, 2);
    const long pid = getpid();
    XChangeProperty(d_, xid, atoms_->net_wm_pid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    set_atom_list(d_, xid, atoms_->net_wm_window_type, {atoms_->net_wm_window_type_normal});
    std::vector<Atom> state;
    if (spec.dialog && !spec.fullscreen)
        state.push_back(XInternAtom(d_, "_NET_WM_STATE_SKIP_TASKBAR", False));
    if (spec.fullscreen && cover_taskbar_)
        state.push_back(XInternAtom(d_, "_NET_WM_STATE_FULLSCREEN", False));
    set_atom_list(d_, xid, atoms_->net_wm_state, state);
    if (spec.borderless || spec.fullscreen) {
        // The Motif hints' decorations field, all off: no title bar, no frame.
        const long motif[5] = {2, 0, 0, 0, 0};
        XChangeProperty(d_, xid, atoms_->motif_wm_hints, atoms_->motif_wm_hints, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(motif), 5);
    }

    const WindowId id = next_id_++;
    Window w;
    w.id = id;
    w.xid = xid;
    w.size = {r.width, r.height};
    w.fullscreen = spec.fullscreen;
    w.owner = spec.owner;
    // The window manager keeps it above its owner.
    if (const Window* owner = find(spec.owner)) XSetTransientForHint(d_, xid, owner->xid);
    windows_.emplace(id, w);
    set_window_title(id, spec.title);
    apply_cursor();
    return id;
}

void XlibPlatform::destroy_window(WindowId id) {
    Window* w = find(id);
    if (!w) return;
    free_picture(w->picture);
    XDestroyWindow(d_, w->xid);
    XFlush(d_);
    windows_.erase(id);
}

void XlibPlatform::show_window(WindowId id, bool visible) {
    Window* w = find(id);
    if (!w) return;
    w->hidden_by_us = !visible;
    if (visible)
        XMapRaised(d_, w->xid);
    else
        XWithdrawWindow(d_, w->xid, DefaultScreen(d_));
    XFlush(d_);
}

void XlibPlatform::set_foreign_owner(WindowId id, uint64_t handle) {
    if (Window* w = find(id)) xlib::set_foreign_owner(d_, w->xid, handle);
}

// Raised, and asked of the window manager to make active, as a program does for its own
// window that the user asked for.
void XlibPlatform::raise_window(WindowId id) {
    Window* w = find(id);
    if (!w) return;
    XRaiseWindow(d_, w->xid);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w->xid;
    e.xclient.message_type = atoms_->net_active_window;
    e.xclient.format = 32;
    e.xclient.data.l[0] = 1; // from an application
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d_, DefaultRootWindow(d_), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &e);
    XFlush(d_);
}

void XlibPlatform::set_net_state(const Window& w, const char* name, bool on) {
    const Atom state = XInternAtom(d_, name, False);
    if (!w.mapped) {
        // Before the window manager manages it, the property is the request.
        std::vector<Atom> list = atom_list(d_, w.xid, atoms_->net_wm_state);
        std::erase(list, state);
        if (on) list.push_back(state);
        set_atom_list(d_, w.xid, atoms_->net_wm_state, list);
        return;
    }
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w.xid;
    e.xclient.message_type = atoms_->net_wm_state;
    e.xclient.format = 32;
    e.xclient.data.l[0] = on ? 1 : 0; // add, remove
    e.xclient.data.l[1] = static_cast<long>(state);
    e.xclient.data.l[3] = 1;
    XSendEvent(d_, DefaultRootWindow(d_), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &e);
}

void XlibPlatform::set_window_state(WindowId id, WindowState state) {
    Window* w = find(id);
    if (!w) return;
    switch (state) {
    case WindowState::Minimized:
        XIconifyWindow(d_, w->xid, DefaultScreen(d_));
        break;
    case WindowState::Maximized:
        // A full-screen window already covers the display.
        if (w->fullscreen) break;
        set_net_state(*w, "_NET_WM_STATE_MAXIMIZED_VERT", true);
        set_net_state(*w, "_NET_WM_STATE_MAXIMIZED_HORZ", true);
        break;
    case WindowState::Normal:
        set_net_state(*w, "_NET_WM_STATE_MAXIMIZED_VERT", false);
        set_net_state(*w, "_NET_WM_STATE_MAXIMIZED_HORZ", false);
        if (!w->hidden_by_us) XMapWindow(d_, w->xid);
        break;
    }
    XFlush(d_);
}

void XlibPlatform::set_window_title(WindowId id, const std::string& title) {
    Window* w = find(id);
    if (!w) return;
    const auto* text = reinterpret_cast<const unsigned char*>(title.c_str());
    const int n = static_cast<int>(title.size());
    const bool ascii = std::all_of(title.begin(), title.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    XChangeProperty(d_, w->xid, XA_WM_NAME, ascii ? XA_STRING : atoms_->utf8_string, 8,
                    PropModeReplace, text, n);
    XChangeProperty(d_, w->xid, atoms_->net_wm_name, atoms_->utf8_string, 8, PropModeReplace, text,
                    n);
    XFlush(d_);
}

void XlibPlatform::set_window_icon(WindowId id, const Image& icon) {
    Window* w = find(id);
    if (!w || icon.empty()) return;
    // Width, height, then opaque ARGB pixels, each in a long as Xlib sends 32-bit items.
    std::vector<long> data;
    data.reserve(2 + static_cast<size_t>(icon.width()) * icon.height());
    data.push_back(icon.width());
    data.push_back(icon.height());
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            data.push_back(static_cast<long>(0xFF000000u | icon.row(y)[x]));
    XChangeProperty(d_, w->xid, atoms_->net_wm_icon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
    XFlush(d_);
}

Rect XlibPlatform::window_rect(WindowId id) {
    Window* w = find(id);
    if (!w) return {};
    int x = 0, y = 0;
    ::Window child = 0;
    XTranslateCoordinates(d_, w->xid, DefaultRootWindow(d_), 0, 0, &x, &y, &child);
    return {x - origin_.x, y - origin_.y, w->size.width, w->size.height};
}

void XlibPlatform::set_taskbar_hidden(bool hidden) {
    // Only our own windows move: covering the taskbar is a full-screen window on top of it.
    cover_taskbar_ = hidden;
    for (auto& [id, w] : windows_)
        if (w.fullscreen) set_net_state(w, "_NET_WM_STATE_FULLSCREEN", hidden);
    XFlush(d_);
}

bool XlibPlatform::ensure_picture(Window& w) {
    Picture& p = w.picture;
    if (p.image && p.image->width == w.size.width && p.image->height == w.size.height) return true;
    free_picture(p);
    w.lent = false;
    w.needs_whole = true;
    Visual* visual = look_->visual;
    const int depth = look_->depth;
    const auto width = static_cast<unsigned>(w.size.width),
               height = static_cast<unsigned>(w.size.height);
    if (shm_) {
        auto* info = new XShmSegmentInfo{};
        p.image = XShmCreateImage(d_, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, info,
                                  width, height);
        if (p.image) {
            const size_t bytes = static_cast<size_t>(p.image->bytes_per_line) * height;
            info->shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
            void* at = info->shmid >= 0 ? shmat(info->shmid, nullptr, 0) : nullptr;
            if (at != nullptr && at != reinterpret_cast<void*>(-1)) {
                info->shmaddr = p.image->data = static_cast<char*>(at);
                info->readOnly = False;
                xlib::ErrorTrap trap(d_);
                XShmAttach(d_, info);
                const bool attached = !trap.failed();
                // Gone from the system once both sides let go, however we end.
                shmctl(info->shmid, IPC_RMID, nullptr);
                if (attached) {
                    p.shm_address = at;
                    p.image->obdata = reinterpret_cast<char*>(info);
                    return true;
                }
                shmdt(at);
            } else if (info->shmid >= 0) {
                shmctl(info->shmid, IPC_RMID, nullptr);
            }
            p.image->data = nullptr;
            XDestroyImage(p.image);
            p.image = nullptr;
        }
        delete info;
        shm_ = false; // the server cannot share: every later picture goes over the connection
    }
    p.image = XCreateImage(d_, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr, width,
                           height, 32, 0);
    if (!p.image) return false;
    p.image->data =
        static_cast<char*>(std::calloc(static_cast<size_t>(p.image->bytes_per_line), height));
    if (!p.image->data) {
        XDestroyImage(p.image);
        p.image = nullptr;
        return false;
    }
    return true;
}

void XlibPlatform::free_picture(Picture& p) {
    if (!p.image) return;
    if (p.shm_address) {
        auto* info = reinterpret_cast<XShmSegmentInfo*>(p.image->obdata);
        XShmDetach(d_, info);
        XSync(d_, False); // the server lets go before the memory does
        shmdt(p.shm_address);
        delete info;
        p.image->obdata = nullptr;
        p.image->data = nullptr; // not Xlib's to free
    }
    XDestroyImage(p.image);
    p = Picture{};
}

void XlibPlatform::put(Window& w, const Rect& r) {
    GC gc = DefaultGC(d_, DefaultScreen(d_));
    if (w.picture.shm_address)
        XShmPutImage(d_, w.xid, gc, w.picture.image, r.x, r.y, r.x, r.y,
                     static_cast<unsigned>(r.width), static_cast<unsigned>(r.height), False);
    else
        XPutImage(d_, w.xid, gc, w.picture.image, r.x, r.y, r.x, r.y,
                  static_cast<unsigned>(r.width), static_cast<unsigned>(r.height));
}

// The window's picture in the frame's own format: the frame is composed there and presented
// without a copy. On a 16-bit screen frames are converted on their way out and the runtime
// keeps its own.
Image XlibPlatform::window_pixels(WindowId id) {
    Window* w = find(id);
    if (!w || !look_->frame_format || !ensure_picture(*w)) return {};
    XImage* image = w->picture.image;
    if (image->bytes_per_line != image->width * 4) return {};
    w->lent = true;
    return Image::borrowing(reinterpret_cast<Pixel*>(image->data), image->width, image->height);
}

// The size the picture would have now: a view taken before stays valid while it has this.
Size XlibPlatform::window_pixels_size(WindowId id) {
    Window* w = find(id);
    if (!w || !w->lent || !w->picture.image) return {};
    return w->size;
}

void XlibPlatform::present(WindowId id, const Image& frame, const std::vector<Rect>& changed) {
    Window* w = find(id);
    if (!w) return;
    const bool lent =
        w->picture.image && frame.data() == reinterpret_cast<Pixel*>(w->picture.image->data);
    if (!lent && !ensure_picture(*w)) return;
    XImage* image = w->picture.image;
    const Rect whole{0, 0, image->width, image->height};
    if (w->needs_whole && !lent) {
        // A new picture gets the whole frame once; what the frame does not reach is black.
        if (frame.width() < image->width || frame.height() < image->height)
            std::memset(image->data, 0, static_cast<size_t>(image->bytes_per_line) * image->height);
        copy_into(frame, whole.intersected(frame.rect()), image);
        put(*w, whole);
    } else {
        for (Rect r : changed) {
            r = r.intersected(whole).intersected(frame.rect());
            if (r.empty()) continue;
            if (!lent) copy_into(frame, r, image);
            put(*w, r);
        }
    }
    w->needs_whole = false;
    // The runtime writes into lent pixels again as soon as this returns: the server must have
    // read them by then.
    if (w->picture.shm_address)
        XSync(d_, False);
    else
        XFlush(d_);
}

} // namespace vx
