#pragma once
// What the platform keeps of each of its windows.
#include "runtime/image.h"

#include <windows.h>

namespace vx::win32 {

struct Window {
    HWND hwnd = nullptr;
    bool fullscreen = false;
    bool minimized = false;
    Size size; // the client area in pixels, as last laid out (not while minimised)
    // The window's own pixels in the frame's format, lent to the runtime (window_pixels):
    // the form in front draws straight into them and presenting copies nothing. Replaced
    // only when lent again, so a view of them stays valid until then.
    Image pixels;
    bool lent = false;
    HICON icon = nullptr; // made from the program's picture; ours to destroy
};

// Puts rect of frame on the window's device context 1:1.
void draw_frame(HDC dc, const Image& frame, const Rect& rect);

} // namespace vx::win32
