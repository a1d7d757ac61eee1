// Win32 is the native platform wherever this backend is built.
#include "platform/native_platform.h"
#include "win32_platform.h"

#include <windows.h>

#include <cstdio>

namespace vx {

std::unique_ptr<NativePlatform> make_native_platform(std::string& error,
                                                     const std::function<void()>& alongside) {
    return Win32Platform::create(error, alongside);
}

void attach_standard_streams() {
    // A stream the parent redirected to a file or pipe has a known type and is left alone.
    auto handed_over = [](DWORD which) {
        return GetFileType(GetStdHandle(which)) != FILE_TYPE_UNKNOWN;
    };
    const bool out = handed_over(STD_OUTPUT_HANDLE), err = handed_over(STD_ERROR_HANDLE);
    // Attaching fails when the parent has no console, and the streams then stay as they were. With
    // only stdout redirected, just stderr is reopened on the console.
    if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!out) (void)!std::freopen("CONOUT$", "w", stdout);
    if (!err) (void)!std::freopen("CONOUT$", "w", stderr);
}

} // namespace vx
