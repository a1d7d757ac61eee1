// Xlib is the native platform of the programs that link this library (the help viewer).
#include "platform/native_platform.h"
#include "xlib_platform.h"

namespace vx {

std::unique_ptr<NativePlatform> make_native_platform(std::string& error,
                                                     const std::function<void()>& alongside) {
    return XlibPlatform::create(error, alongside);
}

void attach_standard_streams() {} // the terminal's streams are the program's own

} // namespace vx
