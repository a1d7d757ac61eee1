/*
 * Resolves a program name to a file and starts it, reporting failure as a sentence instead of
 * throwing. launch_program calls start_program, which calls find_program, so a missing program is
 * reported before CreateProcess is tried. Text is UTF-16 only at the system calls. On success
 * start_program hands its two handles to the caller, while launch_program closes them itself.
 */
#include "launcher.h"

#include "command_line.h"
#include "wide_text.h"

namespace vx::win32 {

namespace {

bool names_a_folder(const std::string& name) {
    return name.find_first_of("/\\:") != std::string::npos;
}

bool is_file(const std::wstring& path) {
    const DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

std::string find_program(const std::string& name) {
    if (name.empty()) return {};
    const std::wstring wide = widen(name);
    if (names_a_folder(name)) {
        if (is_file(wide)) return name;
        return is_file(wide + L".exe") ? name + ".exe" : std::string();
    }
    DWORD size = GetEnvironmentVariableW(L"PATH", nullptr, 0);
    std::wstring path(size, L'\0');
    // The first call counts the terminating null and this one does not, so the resize below cuts
    // the terminator off.
    size = GetEnvironmentVariableW(L"PATH", path.data(), size);
    path.resize(size);
    wchar_t found[MAX_PATH * 4];
    const DWORD n = SearchPathW(path.c_str(), wide.c_str(), L".exe", MAX_PATH * 4, found, nullptr);
    // SearchPathW returns the size it needs when the buffer is too small; found holds no path
    // then.
    if (n == 0 || n >= MAX_PATH * 4) return {};
    return narrow(std::wstring(found, n));
}

Started start_program(const std::vector<std::string>& argv, STARTUPINFOW& startup, bool inherit) {
    Started s;
    if (argv.empty() || argv[0].empty()) {
        s.error = "No program was named.";
        return s;
    }
    const std::string file = find_program(argv[0]);
    if (file.empty()) {
        s.error = "Cannot start \"" + argv[0] + "\": there is no such program.";
        return s;
    }
    // CreateProcessW may write into its command line, so this has to be a modifiable string of our
    // own.
    std::wstring line = widen(command_line(argv));
    startup.cb = sizeof startup;
    if (!CreateProcessW(widen(file).c_str(), line.data(), nullptr, nullptr, inherit, 0, nullptr,
                        nullptr, &startup, &s.process)) {
        s.error = "Cannot start \"" + argv[0] + "\": error " + std::to_string(GetLastError()) + ".";
        s.process = {};
    }
    return s;
}

std::string launch_program(const std::vector<std::string>& argv, int watch_ms) {
    STARTUPINFOW startup{};
    Started s = start_program(argv, startup, false);
    if (!s.error.empty()) return s.error;
    std::string error;
    // The handle is signalled when the process ends; one still running after watch_ms counts as
    // started.
    if (watch_ms > 0 &&
        WaitForSingleObject(s.process.hProcess, static_cast<DWORD>(watch_ms)) == WAIT_OBJECT_0) {
        DWORD status = 0;
        // A status of 0 is an opener that handed the work to another program.
        if (GetExitCodeProcess(s.process.hProcess, &status) && status != 0)
            error = "\"" + argv[0] + "\" ended at once with status " + std::to_string(status) + ".";
    }
    CloseHandle(s.process.hThread);
    CloseHandle(s.process.hProcess);
    return error;
}

} // namespace vx::win32
