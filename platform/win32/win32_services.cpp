// The program's dealings with the rest of the system: sound, the beep, the single-copy
// mutex, outside programs, its own folder, the help viewer and the taskbar.
#include "win32_platform.h"

#include "launcher.h"
#include "taskbar.h"
#include "wide_text.h"

#include <mmsystem.h>
#include <shellapi.h>

namespace vx {

namespace {

// Long enough for a tool that cannot start to say so by its exit status; short enough not
// to be felt.
constexpr int kLaunchWatchMs = 400;

} // namespace

void Win32Platform::beep() {
    MessageBeep(MB_OK);
}

std::string Win32Platform::play_sound_loop(const std::string& wav_path) {
    const std::wstring path = win32::widen(wav_path);
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return "cannot play " + wav_path + ": there is no such file";
    // Asynchronous and looping until the next request, which ends it; a file that cannot
    // be played fails instead of sounding the default beep.
    if (!PlaySoundW(path.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_LOOP | SND_NODEFAULT))
        return "cannot play " + wav_path + ": the system's sound player refused it";
    return {};
}

void Win32Platform::stop_sound() {
    PlaySoundW(nullptr, nullptr, 0);
}

// A named mutex in the session's namespace: the system releases it with the process
// however the process ends, so a crash never leaves a stale lock.
bool Win32Platform::acquire_single_instance(const std::string& name) {
    if (instance_mutex_) return true;
    HANDLE m = CreateMutexW(nullptr, FALSE, win32::widen("Local\\" + name).c_str());
    if (!m) return true; // refusing to start would be worse than a second copy
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(m);
        return false;
    }
    instance_mutex_ = m;
    return true;
}

std::string Win32Platform::launch(const std::vector<std::string>& argv) {
    return win32::launch_program(argv, kLaunchWatchMs);
}

std::string Win32Platform::open_url(const std::string& url) {
    const auto r = reinterpret_cast<intptr_t>(ShellExecuteW(
        nullptr, L"open", win32::widen(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (r > 32) return {};
    return "Cannot open \"" + url + "\": error " + std::to_string(r) + ".";
}

std::string Win32Platform::find_program(const std::string& name) {
    return win32::find_program(name);
}

std::string Win32Platform::program_folder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return ".";
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? "." : win32::narrow(path.substr(0, slash));
}

void Win32Platform::show_help(const HelpRequest& request) {
    // The viewer's windows belong to the full-screen window.
    const win32::Window* owner = find(request.owner);
    for (const auto& [id, w] : windows_)
        if (w.fullscreen) owner = &w;
    help_->set_owner(owner ? reinterpret_cast<uintptr_t>(owner->hwnd) : 0);
    if (const std::string error = help_->send(request); !error.empty())
        OutputDebugStringW(win32::widen("vexilune: " + error + "\n").c_str());
}

// The owner may be another process's window: the system still keeps ours above it.
void Win32Platform::set_foreign_owner(WindowId id, uint64_t handle) {
    if (win32::Window* w = find(id))
        SetWindowLongPtrW(w->hwnd, GWLP_HWNDPARENT, static_cast<LONG_PTR>(handle));
}

void Win32Platform::set_taskbar_hidden(bool hidden) {
    taskbar_hidden_ = hidden;
    for (const auto& [id, w] : windows_)
        if (w.fullscreen) win32::mark_fullscreen(w.hwnd, hidden);
}

} // namespace vx
