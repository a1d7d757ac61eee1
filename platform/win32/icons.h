#pragma once
// Icons and pointers made from the program's pictures.
#include "runtime/image.h"

#include <windows.h>

#include <cstdint>
#include <vector>

namespace vx::win32 {

// The image where mask shows it (everywhere for an empty mask), the screen elsewhere. A
// pointer (is_icon false) points at hotspot. Null when the system refuses it.
HICON make_icon(const Image& image, const std::vector<uint8_t>& mask, bool is_icon,
                Point hotspot = {});

} // namespace vx::win32
