// SDL is the native platform wherever this backend is built.
#include "platform/native_platform.h"
#include "sdl_platform.h"

namespace vx {

std::unique_ptr<NativePlatform> make_native_platform(std::string& error,
                                                     const std::function<void()>& alongside) {
    return SdlPlatform::create(error, alongside);
}

void attach_standard_streams() {} // the terminal's streams are the program's own

} // namespace vx
