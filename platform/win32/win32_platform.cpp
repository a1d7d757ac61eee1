// Start-up and shutdown, the clock, and the monitor the program lives on.
#include "win32_platform.h"

#include "display_modes.h"

#include <thread>

namespace vx {

namespace {

constexpr wchar_t kWindowClass[] = L"VexiluneWindow";

// The manifest declares per-monitor DPI awareness; a build without it (a test program)
// asks at run time, where the system knows the call.
void be_dpi_aware() {
    using SetContext = BOOL(WINAPI*)(HANDLE);
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    auto set = user32 ? reinterpret_cast<SetContext>(reinterpret_cast<void*>(
                            GetProcAddress(user32, "SetProcessDpiAwarenessContext")))
                      : nullptr;
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
    if (set) set(reinterpret_cast<HANDLE>(static_cast<intptr_t>(-4)));
}

bool register_window_class(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS | CS_OWNDC;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.lpszClassName = kWindowClass;
    // The program's icon from its resources, where it has one.
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

} // namespace

std::unique_ptr<Win32Platform> Win32Platform::create(std::string& error,
                                                     const std::function<void()>& alongside) {
    std::thread beside;
    if (alongside) beside = std::thread(alongside);
    be_dpi_aware();
    const bool registered = register_window_class(GetModuleHandleW(nullptr), window_procedure);
    if (beside.joinable()) beside.join();
    if (!registered) {
        error = "cannot open the display: the window class cannot be registered (error " +
                std::to_string(GetLastError()) + ")";
        return nullptr;
    }
    return std::unique_ptr<Win32Platform>(new Win32Platform());
}

Win32Platform::Win32Platform()
    : instance_(GetModuleHandleW(nullptr)),
      wake_event_(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      cursor_(LoadCursorW(nullptr, MAKEINTRESOURCEW(32512))) /* IDC_ARROW */ {
    help_ = std::make_unique<win32::HelpClient>(
        std::vector<std::string>{program_folder() + "\\vexilune-help.exe"});
    // The program runs on the monitor under the pointer (the one the engineer is looking
    // at).
    POINT p{0, 0};
    GetCursorPos(&p);
    open_at(p);
}

Win32Platform::~Win32Platform() {
    stop_sound();
    help_.reset();
    for (auto& [id, w] : windows_) {
        DestroyWindow(w.hwnd);
        if (w.icon) DestroyIcon(w.icon);
    }
    windows_.clear();
    if (custom_cursor_) DestroyCursor(custom_cursor_);
    if (instance_mutex_) CloseHandle(instance_mutex_);
    if (wake_event_) CloseHandle(wake_event_);
}

void Win32Platform::open_at(POINT p) {
    HMONITOR monitor = MonitorFromPoint(p, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (monitor && GetMonitorInfoW(monitor, &info)) {
        monitor_ = info.rcMonitor;
        device_ = info.szDevice;
    } else {
        monitor_ = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        device_.clear();
    }
}

RECT Win32Platform::monitor_rect() {
    // A mode change keeps the monitor's top-left corner; its size is read again.
    open_at({monitor_.left, monitor_.top});
    return monitor_;
}

namespace {

// A callback of the system's own calling convention (stdcall on 32-bit Windows), which a
// lambda does not have.
BOOL CALLBACK add_monitor(HMONITOR m, HDC, LPRECT, LPARAM data) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(m, &info)) {
        const RECT& r = info.rcMonitor;
        reinterpret_cast<std::vector<Rect>*>(data)->push_back(
            {r.left, r.top, r.right - r.left, r.bottom - r.top});
    }
    return TRUE;
}

} // namespace

std::vector<Rect> Win32Platform::monitors() {
    std::vector<Rect> list;
    EnumDisplayMonitors(nullptr, nullptr, add_monitor, reinterpret_cast<LPARAM>(&list));
    return list;
}

void Win32Platform::open_on_monitor(const Rect& monitor) {
    open_at({monitor.x, monitor.y});
    // The help viewer would open under the pointer: it comes to the program's monitor.
    help_->set_viewer({program_folder() + "\\vexilune-help.exe", "--monitor",
                       std::to_string(monitor.width) + "x" + std::to_string(monitor.height) + "+" +
                           std::to_string(monitor.x) + "+" + std::to_string(monitor.y)});
}

uint64_t Win32Platform::ticks_ms() {
    return GetTickCount64();
}

void Win32Platform::sleep_ms(int ms) {
    if (ms > 0) Sleep(static_cast<DWORD>(ms));
}

double Win32Platform::seconds_since_midnight() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    return t.wHour * 3600.0 + t.wMinute * 60.0 + t.wSecond + t.wMilliseconds / 1000.0;
}

DisplayMode Win32Platform::current_mode() {
    const RECT m = monitor_rect();
    DisplayMode mode = win32::device_current_mode(device_);
    // The monitor's own size in pixels, whatever the mode record says of a scaled desktop.
    mode.width = m.right - m.left;
    mode.height = m.bottom - m.top;
    if (mode.bits_per_pixel == 0) {
        HDC screen = GetDC(nullptr);
        mode.bits_per_pixel = GetDeviceCaps(screen, BITSPIXEL);
        ReleaseDC(nullptr, screen);
    }
    return mode;
}

std::vector<DisplayMode> Win32Platform::display_modes() {
    std::vector<DisplayMode> modes = win32::device_modes(device_);
    if (modes.empty()) modes.push_back(current_mode());
    return modes;
}

} // namespace vx
