// Windows and presenting finished frames into them.
#include "icons.h"
#include "taskbar.h"
#include "wide_text.h"
#include "win32_platform.h"

#include <algorithm>

namespace vx {

namespace win32 {

// Draws one rectangle by treating its rows as a small image of their own: the pointer starts at
// the first row and the header gives only as many rows as the rectangle has. For {10, 20, 30, 5}
// it points at row 20, with height -5, source x 10 and five scan lines.
void draw_frame(HDC dc, const Image& frame, const Rect& rect) {
    // The cut keeps the row pointer and the row count inside the frame; a rectangle wholly outside
    // it draws nothing.
    const Rect r = rect.intersected(frame.rect());
    if (r.empty()) return;
    // Top-down 32-bit rows: 0x00RRGGBB is blue, green, red, unused in memory, the DIB order.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    // The full frame width, not the rectangle's: it sets the step from one row to the next, and
    // the source x picks the columns.
    info.bmiHeader.biWidth = frame.width();
    // The rows of the rectangle make an image of their own, top-down: its first scan line
    // is the rectangle's top row.
    info.bmiHeader.biHeight = -r.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, r.x, r.y, static_cast<DWORD>(r.width), static_cast<DWORD>(r.height), r.x,
                      0, 0, static_cast<UINT>(r.height), frame.row(r.y), &info, DIB_RGB_COLORS);
}

} // namespace win32

// Null for an id that is not in the table, which callers take as nothing to do. The pointer leads
// into windows_, so it must not be used once the entry is erased.
win32::Window* Win32Platform::find(WindowId id) {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

// Messages that arrive while CreateWindowExW is still running get kNoWindow, since create_window
// adds the entry only afterwards.
WindowId Win32Platform::id_of(HWND hwnd) const {
    for (const auto& [id, w] : windows_)
        if (w.hwnd == hwnd) return id;
    return kNoWindow;
}

namespace {

constexpr wchar_t kWindowClass[] = L"VexiluneWindow";

// The frame's size for a client area of the given size and place, for the window's styles.
RECT outer_rect(const Rect& client, DWORD style, DWORD ex_style) {
    // RECT holds edges, not sizes: x 100 and width 640 give right 740. The adjustment then moves
    // the edges outwards, so the client area keeps its place.
    RECT r{client.x, client.y, client.x + client.width, client.y + client.height};
    AdjustWindowRectEx(&r, style, FALSE, ex_style);
    return r;
}

} // namespace

WindowId Win32Platform::create_window(const WindowSpec& spec) {
    DWORD style = WS_CLIPCHILDREN;
    DWORD ex_style = 0;
    // Bounds count from the monitor's corner: x 100 on a monitor whose left edge is 1920 becomes
    // 2020. window_rect subtracts the same corner.
    Rect client{monitor_.left + spec.bounds.x, monitor_.top + spec.bounds.y, spec.bounds.width,
                spec.bounds.height};
    if (spec.fullscreen) {
        // A full-screen window ignores the requested bounds and takes the whole monitor.
        const RECT m = monitor_rect();
        client = {m.left, m.top, m.right - m.left, m.bottom - m.top};
        style |= WS_POPUP;
    } else if (spec.borderless) {
        style |= WS_POPUP;
    } else if (spec.dialog) {
        style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
        ex_style |= WS_EX_DLGMODALFRAME;
    } else {
        style |= WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    }
    // A dialog with no owner of ours still stays off the taskbar.
    const win32::Window* owner = find(spec.owner);
    if (spec.dialog && !owner) ex_style |= WS_EX_TOOLWINDOW;
    const RECT outer = spec.fullscreen ? RECT{client.x, client.y, client.x + client.width,
                                              client.y + client.height}
                                       : outer_rect(client, style, ex_style);
    // Created without WS_VISIBLE, so it stays hidden until show_window. An empty area is raised to
    // one pixel each way.
    HWND hwnd = CreateWindowExW(ex_style, kWindowClass, win32::widen(spec.title).c_str(), style,
                                outer.left, outer.top, std::max(1L, outer.right - outer.left),
                                std::max(1L, outer.bottom - outer.top),
                                owner ? owner->hwnd : nullptr, nullptr, instance_, this);
    if (!hwnd) {
        OutputDebugStringW(L"vexilune: cannot create a window\n");
        return kNoWindow;
    }
    const WindowId id = next_id_++;
    win32::Window w;
    w.hwnd = hwnd;
    w.fullscreen = spec.fullscreen;
    // A client rectangle starts at 0,0, so right and bottom are the size. It is read back because
    // the system may grant another size than the one asked for.
    RECT c{};
    GetClientRect(hwnd, &c);
    w.size = {c.right, c.bottom};
    windows_.emplace(id, std::move(w));
    return id;
}

void Win32Platform::destroy_window(WindowId id) {
    win32::Window* w = find(id);
    if (!w) return;
    // The handles are copied first because erasing the entry ends w. With the entry gone, messages
    // sent during DestroyWindow find no id. The icon goes last, once no window uses it.
    const HWND hwnd = w->hwnd;
    const HICON icon = w->icon;
    windows_.erase(id);
    DestroyWindow(hwnd);
    if (icon) DestroyIcon(icon);
}

void Win32Platform::show_window(WindowId id, bool visible) {
    win32::Window* w = find(id);
    if (!w) return;
    if (!visible) {
        ShowWindow(w->hwnd, SW_HIDE);
        return;
    }
    ShowWindow(w->hwnd, SW_SHOW);
    if (w->fullscreen) {
        // The monitor may have changed while the window was hidden, so its place is set again at
        // each showing. The taskbar mark is renewed too if it was asked for.
        cover_monitor(*w);
        if (taskbar_hidden_) win32::mark_fullscreen(w->hwnd, true);
    }
}

void Win32Platform::raise_window(WindowId id) {
    if (win32::Window* w = find(id)) {
        // The flags make the zero position and size ignored, so only the stacking order changes.
        // The system may refuse the foreground, but the order stands.
        SetWindowPos(w->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(w->hwnd);
    }
}

void Win32Platform::set_window_state(WindowId id, WindowState state) {
    win32::Window* w = find(id);
    if (!w) return;
    switch (state) {
    case WindowState::Minimized:
        ShowWindow(w->hwnd, SW_MINIMIZE);
        break;
    case WindowState::Maximized:
        // A full-screen window already covers the monitor.
        ShowWindow(w->hwnd, w->fullscreen ? SW_RESTORE : SW_MAXIMIZE);
        break;
    case WindowState::Normal:
        ShowWindow(w->hwnd, SW_RESTORE);
        break;
    }
}

void Win32Platform::set_window_title(WindowId id, const std::string& title) {
    if (win32::Window* w = find(id)) SetWindowTextW(w->hwnd, win32::widen(title).c_str());
}

void Win32Platform::set_window_icon(WindowId id, const Image& icon) {
    win32::Window* w = find(id);
    if (!w || icon.empty()) return;
    // The window gets the new icon before the old one is destroyed, so it never refers to a dead
    // handle. If no icon can be made, the old one stays.
    if (HICON made = win32::make_icon(icon, {}, true)) {
        SendMessageW(w->hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(made));
        SendMessageW(w->hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(made));
        if (w->icon) DestroyIcon(w->icon);
        w->icon = made;
    }
}

Rect Win32Platform::window_rect(WindowId id) {
    win32::Window* w = find(id);
    if (!w) return {};
    // The corner is asked of the system each time, while the size is the last one laid out, so a
    // minimised window still reports its full size.
    POINT corner{0, 0};
    ClientToScreen(w->hwnd, &corner);
    return {corner.x - monitor_.left, corner.y - monitor_.top, w->size.width, w->size.height};
}

Image Win32Platform::window_pixels(WindowId id) {
    win32::Window* w = find(id);
    if (!w || w->size.width <= 0 || w->size.height <= 0) return {};
    // A new image is made only when the size differs, which ends the memory behind earlier views.
    // At an unchanged size, repeated calls lend the same pixels.
    if (w->pixels.size() != w->size) w->pixels = Image(w->size.width, w->size.height);
    w->lent = true;
    return Image::borrowing(w->pixels.data(), w->pixels.width(), w->pixels.height());
}

// The pixels follow the client area: a view taken before a size change is stale at once,
// though the old pixels stay readable until they are lent again.
Size Win32Platform::window_pixels_size(WindowId id) {
    win32::Window* w = find(id);
    if (!w || !w->lent || w->pixels.size() != w->size) return {};
    return w->size;
}

void Win32Platform::present(WindowId id, const Image& frame, const std::vector<Rect>& changed) {
    win32::Window* w = find(id);
    if (!w || frame.empty()) return;
    HDC dc = GetDC(w->hwnd);
    if (!dc) return;
    // Only the changed rectangles are copied, each cut to the frame by draw_frame; an empty list
    // leaves the window as it is.
    for (const Rect& r : changed) win32::draw_frame(dc, frame, r);
    ReleaseDC(w->hwnd, dc);
}

void Win32Platform::cover_monitor(const win32::Window& w) {
    const RECT m = monitor_rect();
    // Takes the top place without taking the focus, and leaves the owner's place in the order
    // alone.
    SetWindowPos(w.hwnd, HWND_TOP, m.left, m.top, m.right - m.left, m.bottom - m.top,
                 SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

} // namespace vx
