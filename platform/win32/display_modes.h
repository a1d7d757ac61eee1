#pragma once
// The display's modes as the device driver lists them (EnumDisplaySettings).
#include "runtime/platform.h"

#include <string>
#include <vector>

namespace vx::win32 {

// A mode record's refresh rate as the program reports it: 0 and 1 both mean the hardware's
// default rate, which the program calls 0 ("the driver does not say").
int reported_refresh(unsigned display_frequency);

// The modes in the driver's order, each once: drivers list a mode again for each of its
// variants the program does not tell apart (scaling, orientation).
std::vector<DisplayMode> distinct_modes(const std::vector<DisplayMode>& listed);

// The modes of a display device (its name from the monitor's information; empty: the
// primary display), and its current mode.
std::vector<DisplayMode> device_modes(const std::wstring& device);
DisplayMode device_current_mode(const std::wstring& device);

} // namespace vx::win32
