#pragma once
// The video card's display modes: every mode the display server offers for the display the
// program is on, in the server's order, as one line of text each, and which of them is the
// one in use. Nothing here ever changes the mode.
#include "runtime/platform.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

class ListBox;

// One list line, e.g. " 1024 x   768 x  16bit  - 75 Hz" or "   800 x   600 x    256  -   (Def)".
std::string ModeText(const DisplayMode& mode);

// Reads every mode afresh (also into the module's mode table that FindCurrentMode compares
// against) and resizes texts to one line per mode.
void ReadDisplayModes(std::vector<std::string>& texts);

// The index of the first mode of the last reading equal to the current setting in width,
// height, bits per pixel and refresh rate; -1 when none is.
int32_t FindCurrentMode();

// Fills the list with one line per mode and highlights the mode in use; when none matches,
// says so in a message box and leaves the list without a selection.
void FillModeList(ListBox& list);

} // namespace vx
