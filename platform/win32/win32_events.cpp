// Window messages in, the runtime's events out.
#include "input_map.h"
#include "win32_platform.h"

#include <windowsx.h>

namespace vx {

namespace {

bool held(int virtual_key) {
    return GetKeyState(virtual_key) < 0;
}

int shift_now() {
    return win32::classic_shift_mask(held(VK_SHIFT), held(VK_CONTROL), held(VK_MENU));
}

// The character a key press types: TranslateMessage has already queued it behind the key
// (with its pair when it lies beyond the first plane). 0 when it types none.
int typed_character(HWND hwnd) {
    MSG m;
    if (!PeekMessageW(&m, hwnd, WM_CHAR, WM_DEADCHAR, PM_NOREMOVE) &&
        !PeekMessageW(&m, hwnd, WM_SYSCHAR, WM_SYSDEADCHAR, PM_NOREMOVE))
        return 0;
    if (m.message == WM_DEADCHAR || m.message == WM_SYSDEADCHAR) return 0;
    PeekMessageW(&m, hwnd, m.message, m.message, PM_REMOVE);
    int ch = static_cast<int>(m.wParam & 0xFFFF);
    if (ch >= 0xD800 && ch < 0xDC00) {
        MSG low;
        if (PeekMessageW(&low, hwnd, m.message, m.message, PM_REMOVE))
            ch = 0x10000 + ((ch - 0xD800) << 10) + (static_cast<int>(low.wParam & 0xFFFF) - 0xDC00);
    }
    return ch;
}

} // namespace

LRESULT CALLBACK Win32Platform::window_procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lp);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<Win32Platform*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return self ? self->handle(hwnd, msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
}

void Win32Platform::push(EventKind kind, WindowId id) {
    Event ev;
    ev.kind = kind;
    ev.window = id;
    queue_.push_back(ev);
}

LRESULT Win32Platform::handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    const WindowId id = id_of(hwnd);
    if (id == kNoWindow) return DefWindowProcW(hwnd, msg, wp, lp);
    if (handle_input(id, hwnd, msg, wp, lp)) return 0;
    switch (msg) {
    case WM_PAINT: {
        // The lent pixels hold the window's controls only while they are being composed:
        // the runtime composes and presents what was uncovered.
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        push(EventKind::Exposed, id);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // every pixel is the frame's; an erase would flash
    case WM_SETCURSOR:
        if (LOWORD(lp) == HTCLIENT) {
            SetCursor(cursor_visible_ ? cursor_ : nullptr);
            return TRUE;
        }
        break;
    case WM_SETFOCUS:
        push(EventKind::FocusGained, id);
        return 0;
    case WM_KILLFOCUS:
        push(EventKind::FocusLost, id);
        return 0;
    case WM_CLOSE:
        push(EventKind::CloseRequested, id);
        return 0; // closing is the program's decision
    case WM_SIZE:
        handle_size(id, *find(id), wp);
        return 0;
    case WM_DISPLAYCHANGE:
        // The full-screen window follows the monitor's new size.
        for (const auto& [other, w] : windows_)
            if (w.fullscreen && IsWindowVisible(w.hwnd)) cover_monitor(w);
        push(EventKind::DisplayChanged, id);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

void Win32Platform::handle_size(WindowId id, win32::Window& w, WPARAM wp) {
    if (wp == SIZE_MINIMIZED) {
        if (!w.minimized) push(EventKind::Minimized, id);
        w.minimized = true;
        return;
    }
    if (w.minimized) {
        w.minimized = false;
        push(EventKind::Restored, id);
    }
    RECT c{};
    GetClientRect(w.hwnd, &c);
    const Size now{c.right, c.bottom};
    if (now == w.size) return;
    w.size = now;
    // A window covering its monitor follows it, so a new size is a new screen mode.
    push(w.fullscreen ? EventKind::DisplayChanged : EventKind::Exposed, id);
}

bool Win32Platform::handle_input(WindowId id, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Event ev;
    ev.window = id;
    switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        const bool down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
        ev.kind = down ? EventKind::KeyDown : EventKind::KeyUp;
        ev.key = win32::classic_key_code(static_cast<unsigned>(wp));
        ev.shift = shift_now();
        if (down) ev.ch = typed_character(hwnd);
        if (ev.key) queue_.push_back(ev);
        // Alt+F4 still asks the window to close, as everywhere on the desktop.
        return !(msg == WM_SYSKEYDOWN && wp == VK_F4);
    }
    case WM_MOUSEMOVE:
        ev.kind = EventKind::MouseMove;
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        ev.kind = EventKind::MouseDown;
        ev.button = win32::classic_button(msg);
        ev.clicks = win32::is_double_click(msg) ? 2 : 1;
        // Held outside the window, the button still reports its release here.
        SetCapture(hwnd);
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        ev.kind = EventKind::MouseUp;
        ev.button = win32::classic_button(msg);
        if (!(wp & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) ReleaseCapture();
        break;
    case WM_MOUSEWHEEL: {
        // A fine-grained wheel reports parts of a notch; whole notches are what count.
        wheel_rest_ += GET_WHEEL_DELTA_WPARAM(wp);
        const int notches = wheel_rest_ / WHEEL_DELTA;
        wheel_rest_ -= notches * WHEEL_DELTA;
        if (notches == 0) return true;
        POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}; // screen coordinates
        ScreenToClient(hwnd, &p);
        ev.kind = EventKind::MouseWheel;
        ev.wheel = notches;
        ev.x = p.x;
        ev.y = p.y;
        ev.buttons = win32::classic_buttons_held(GET_KEYSTATE_WPARAM(wp));
        ev.shift = shift_now();
        queue_.push_back(ev);
        return true;
    }
    default:
        return false;
    }
    ev.x = GET_X_LPARAM(lp);
    ev.y = GET_Y_LPARAM(lp);
    ev.buttons = win32::classic_buttons_held(wp);
    ev.shift = shift_now();
    if (ev.kind == EventKind::MouseDown) ev.buttons |= ev.button;
    if (ev.kind == EventKind::MouseUp) ev.buttons &= ~ev.button;
    if (ev.kind != EventKind::MouseMove && !ev.button) return false;
    queue_.push_back(ev);
    return true;
}

std::optional<Event> Win32Platform::poll_event() {
    MSG m;
    while (queue_.empty() && PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            push(EventKind::Quit, kNoWindow);
            break;
        }
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    if (queue_.empty()) return std::nullopt;
    Event ev = queue_.front();
    queue_.pop_front();
    return ev;
}

std::optional<Event> Win32Platform::wait_event(int timeout_ms) {
    const uint64_t deadline = ticks_ms() + static_cast<uint64_t>(timeout_ms < 0 ? 0 : timeout_ms);
    for (;;) {
        if (auto ev = poll_event()) return ev;
        DWORD left = INFINITE;
        if (timeout_ms >= 0) {
            const uint64_t now = ticks_ms();
            if (now >= deadline) return std::nullopt;
            left = static_cast<DWORD>(deadline - now);
        }
        // Sleeps until a message arrives, the wake is rung or the time is up: an idle
        // program takes no CPU.
        const DWORD r =
            MsgWaitForMultipleObjectsEx(1, &wake_event_, left, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (r == WAIT_OBJECT_0) return std::nullopt;
        if (r == WAIT_TIMEOUT) return poll_event();
        if (r == WAIT_FAILED) return std::nullopt;
    }
}

void Win32Platform::wake() {
    SetEvent(wake_event_);
}

} // namespace vx
