// Start-up and shutdown, the clock, the monitor the program lives on, the pointer and what
// the program asks of the rest of the system.
#include "xlib_platform.h"

#include "platform/posix/programs.h"
#include "xlib_private.h"
#include "xlib_support.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/cursorfont.h>
#include <X11/extensions/XShm.h>
#include <errno.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace vx {

namespace {

// Whether the server can read our shared memory: it must be on this machine (a remote
// server says yes to the extension and then fails to attach).
bool server_shares_memory(Display* d) {
    int opcode = 0, event = 0, error = 0, major = 0, minor = 0;
    Bool pixmaps = False;
    // Asked by name first: Xlib prints a complaint when the extension's own query fails.
    if (!XQueryExtension(d, "MIT-SHM", &opcode, &event, &error) ||
        !XShmQueryVersion(d, &major, &minor, &pixmaps))
        return false;
    const char* name = DisplayString(d);
    return name && (name[0] == ':' || std::string(name).rfind("unix:", 0) == 0);
}

// A request the server refused (a window that went between an event and our answer to it)
// is reported and the program goes on: Xlib's own handler would end it.
int report_error(Display* d, XErrorEvent* e) {
    char text[256] = {0};
    XGetErrorText(d, e->error_code, text, sizeof text);
    std::fprintf(stderr, "%s: X error: %s (request %d.%d)\n", program_invocation_short_name, text,
                 e->request_code, e->minor_code);
    return 0;
}

} // namespace

std::unique_ptr<XlibPlatform> XlibPlatform::create(std::string& error,
                                                   const std::function<void()>& alongside) {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        error = wayland && *wayland
                    ? std::string("cannot open the display: DISPLAY is not set (a Wayland "
                                  "session without Xwayland)")
                    : std::string("cannot open the display: neither DISPLAY nor "
                                  "WAYLAND_DISPLAY is set");
        return nullptr;
    }
    std::thread beside;
    if (alongside) beside = std::thread(alongside);
    Display* d = XOpenDisplay(name);
    if (beside.joinable()) beside.join();
    if (!d) {
        error = std::string("cannot open the display: no X server answers at DISPLAY=") + name;
        return nullptr;
    }
    XSetErrorHandler(report_error);
    return std::unique_ptr<XlibPlatform>(new XlibPlatform(d));
}

XlibPlatform::XlibPlatform(Display* d)
    : d_(d), atoms_(std::make_unique<Atoms>(d)), look_(std::make_unique<Look>(d)) {
    shm_ = server_shares_memory(d_);
    // Held keys repeat as presses alone, as on every other desktop.
    XkbSetDetectableAutoRepeat(d_, True, nullptr);
    // A change of the screen's size reaches us as the root window's.
    XSelectInput(d_, DefaultRootWindow(d_), StructureNotifyMask);
    if (pipe2(wake_pipe_, O_CLOEXEC | O_NONBLOCK) != 0) wake_pipe_[0] = wake_pipe_[1] = -1;
    // The monitor the engineer is looking at: the one under the pointer, else the screen.
    const auto pointer = xlib::pointer_on_root(d_);
    const auto monitor = pointer ? xlib::monitor_holding(d_, *pointer) : std::nullopt;
    if (monitor)
        open_on_monitor(*monitor);
    else
        monitor_size_ = {DisplayWidth(d_, DefaultScreen(d_)), DisplayHeight(d_, DefaultScreen(d_))};
}

XlibPlatform::~XlibPlatform() {
    for (auto& [id, w] : windows_) {
        free_picture(w.picture);
        XDestroyWindow(d_, w.xid);
    }
    windows_.clear();
    if (custom_cursor_) XFreeCursor(d_, custom_cursor_);
    if (cursor_) XFreeCursor(d_, cursor_);
    look_->release(d_);
    XCloseDisplay(d_);
    for (int fd : wake_pipe_)
        if (fd >= 0) close(fd);
}

uint64_t XlibPlatform::ticks_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<uint64_t>(t.tv_sec) * 1000 + static_cast<uint64_t>(t.tv_nsec) / 1000000;
}

void XlibPlatform::sleep_ms(int ms) {
    if (ms <= 0) return;
    timespec t{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0) {}
}

std::vector<Rect> XlibPlatform::monitors() {
    std::vector<Rect> list = xlib::monitors(d_);
    if (list.empty())
        list.push_back(
            {0, 0, DisplayWidth(d_, DefaultScreen(d_)), DisplayHeight(d_, DefaultScreen(d_))});
    return list;
}

void XlibPlatform::open_on_monitor(const Rect& monitor) {
    origin_ = {monitor.x, monitor.y};
    monitor_size_ = {monitor.width, monitor.height};
}

// The screen's format as a display driver reports it: the storage size of a pixel, so a
// depth-24 screen (32 bits a pixel) reads 32 as it does on the program's other backends.
DisplayMode XlibPlatform::current_mode() {
    int bits = look_->bits_per_pixel ? look_->bits_per_pixel : look_->depth;
    if (bits == 15) bits = 16;
    return {monitor_size_.width, monitor_size_.height, bits, 0};
}

// The programs on this backend show the screen's mode and never change it: the one it shows.
std::vector<DisplayMode> XlibPlatform::display_modes() {
    return {current_mode()};
}

Point XlibPlatform::cursor_position() {
    const auto p = xlib::pointer_on_root(d_);
    return p ? Point{p->x - origin_.x, p->y - origin_.y} : Point{};
}

void XlibPlatform::set_cursor_position(Point p) {
    XWarpPointer(d_, 0, DefaultRootWindow(d_), 0, 0, 0, 0, origin_.x + p.x, origin_.y + p.y);
    XFlush(d_);
}

namespace {

unsigned font_cursor(Cursor shape) {
    switch (shape) {
    case Cursor::Cross:
        return XC_crosshair;
    case Cursor::IBeam:
        return XC_xterm;
    case Cursor::Hourglass:
        return XC_watch;
    default:
        return XC_left_ptr;
    }
}

// An opaque picture as a two-colour pointer: dark pixels black, light ones white, as a
// monochrome pointer file shows.
::Cursor cursor_from_image(Display* d, const Image& image, Point hotspot) {
    const int w = image.width(), h = image.height();
    if (w <= 0 || h <= 0) return 0;
    const int stride = (w + 7) / 8;
    std::vector<char> dark(static_cast<size_t>(stride) * h), all(dark.size(), '\xFF');
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Pixel p = image.row(y)[x];
            const int luma = ((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF);
            if (luma < 128 * 10) dark[static_cast<size_t>(y) * stride + x / 8] |= 1 << (x % 8);
        }
    const ::Window root = DefaultRootWindow(d);
    const Pixmap source = XCreateBitmapFromData(d, root, dark.data(), w, h);
    const Pixmap mask = XCreateBitmapFromData(d, root, all.data(), w, h);
    XColor black{}, white{};
    white.red = white.green = white.blue = 0xFFFF;
    const ::Cursor c = XCreatePixmapCursor(d, source, mask, &black, &white,
                                           static_cast<unsigned>(std::clamp(hotspot.x, 0, w - 1)),
                                           static_cast<unsigned>(std::clamp(hotspot.y, 0, h - 1)));
    XFreePixmap(d, source);
    XFreePixmap(d, mask);
    return c;
}

::Cursor blank_cursor(Display* d) {
    const char none[1] = {0};
    const Pixmap empty = XCreateBitmapFromData(d, DefaultRootWindow(d), none, 1, 1);
    XColor black{};
    const ::Cursor c = XCreatePixmapCursor(d, empty, empty, &black, &black, 0, 0);
    XFreePixmap(d, empty);
    return c;
}

} // namespace

void XlibPlatform::set_cursor(Cursor shape, const Image* custom, Point hotspot) {
    if (shape == Cursor::Custom) {
        if (!custom) return;
        if (custom_cursor_) XFreeCursor(d_, custom_cursor_);
        custom_cursor_ = cursor_from_image(d_, *custom, hotspot);
    }
    cursor_shape_ = shape;
    apply_cursor();
}

void XlibPlatform::set_cursor_visible(bool visible) {
    cursor_visible_ = visible;
    apply_cursor();
}

void XlibPlatform::apply_cursor() {
    if (cursor_) XFreeCursor(d_, cursor_);
    cursor_ = 0;
    ::Cursor use = 0;
    if (!cursor_visible_)
        use = cursor_ = blank_cursor(d_);
    else if (cursor_shape_ == Cursor::Custom && custom_cursor_)
        use = custom_cursor_;
    else if (cursor_shape_ != Cursor::Default && cursor_shape_ != Cursor::Arrow)
        use = cursor_ = XCreateFontCursor(d_, font_cursor(cursor_shape_));
    for (auto& [id, w] : windows_) {
        if (use)
            XDefineCursor(d_, w.xid, use);
        else
            XUndefineCursor(d_, w.xid);
    }
    XFlush(d_);
}

// The programs on this backend ask for no boxes; should one come, its words reach the
// terminal instead of vanishing, and the box is taken as cancelled.
int XlibPlatform::message_box(const MessageBoxSpec& spec) {
    std::fprintf(stderr, "%s: %s\n", spec.title.c_str(), spec.text.c_str());
    for (const MessageButton& b : spec.buttons)
        if (b.escape_default) return b.id;
    return spec.buttons.empty() ? 0 : spec.buttons.back().id;
}

void XlibPlatform::beep() {
    XBell(d_, 0);
    XFlush(d_);
}

std::string XlibPlatform::program_folder() {
    const std::string folder = posix::executable_folder();
    return folder.empty() ? "." : folder;
}

std::string XlibPlatform::play_sound_loop(const std::string&) {
    return "this program plays no sound";
}

void XlibPlatform::stop_sound() {}

// A help viewer has no viewer of its own to hand requests to.
void XlibPlatform::show_help(const HelpRequest&) {}

} // namespace vx
