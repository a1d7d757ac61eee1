#pragma once
// The program's message boxes as a dialog window of our own: the system's MessageBox
// cannot name its buttons freely nor answer Escape as the program asks.
#include "runtime/platform.h"

#include <windows.h>

#include <string>

namespace vx::win32 {

// The text as a static control shows it: the program writes classic line breaks (CR LF, or
// a CR or LF alone) and the control breaks only at CR LF.
std::wstring message_text(const std::string& text);

// Shows the box over owner (centred on it, or on the monitor when there is none) and waits
// for a button: Return presses the Return default (or the button with the focus), Escape
// and the close box the Escape default; without one they do nothing. Returns the id of the
// button pressed.
int run_message_box(const MessageBoxSpec& spec, HWND owner, const RECT& monitor);

} // namespace vx::win32
