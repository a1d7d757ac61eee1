// Win32 is the native platform wherever this backend is built.
#include "platform/native_platform.h"
#include "win32_platform.h"

namespace vx {

std::unique_ptr<NativePlatform> make_native_platform(std::string& error,
                                                     const std::function<void()>& alongside) {
    return Win32Platform::create(error, alongside);
}

} // namespace vx
