#pragma once
// The shell's taskbar and the program's full-screen window.
#include <windows.h>

namespace vx::win32 {

// Tells the shell that the window is (or is no longer) a full-screen window, which the
// taskbar stays behind while it is active. A window covering its whole monitor already
// counts as one; this is for shells that judge by the window's style.
void mark_fullscreen(HWND hwnd, bool fullscreen);

} // namespace vx::win32
