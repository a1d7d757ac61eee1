/*
 * Reads display modes through EnumDisplaySettingsW and turns each record into a DisplayMode with
 * mode_of, which both device queries share so that listed and current modes compare alike.
 */
#include "display_modes.h"

#include <windows.h>

#include <algorithm>

namespace vx::win32 {

int reported_refresh(unsigned display_frequency) {
    return display_frequency <= 1 ? 0 : static_cast<int>(display_frequency);
}

std::vector<DisplayMode> distinct_modes(const std::vector<DisplayMode>& listed) {
    std::vector<DisplayMode> out;
    // The first of equal modes stays in its place, so the driver's order survives; sorting first
    // would lose it.
    for (const DisplayMode& m : listed)
        if (std::find(out.begin(), out.end(), m) == out.end()) out.push_back(m);
    return out;
}

namespace {

DisplayMode mode_of(const DEVMODEW& dm) {
    return {static_cast<int>(dm.dmPelsWidth), static_cast<int>(dm.dmPelsHeight),
            static_cast<int>(dm.dmBitsPerPel), reported_refresh(dm.dmDisplayFrequency)};
}

const wchar_t* device_name(const std::wstring& device) {
    return device.empty() ? nullptr : device.c_str();
}

} // namespace

std::vector<DisplayMode> device_modes(const std::wstring& device) {
    std::vector<DisplayMode> listed;
    DEVMODEW dm{};
    // Windows requires the structure's size to be set before the call.
    dm.dmSize = sizeof dm;
    // The index runs from 0 until the call fails, which marks the end of the list; an immediate
    // failure gives an empty one.
    for (DWORD i = 0; EnumDisplaySettingsW(device_name(device), i, &dm); ++i)
        listed.push_back(mode_of(dm));
    return distinct_modes(listed);
}

DisplayMode device_current_mode(const std::wstring& device) {
    DEVMODEW dm{};
    dm.dmSize = sizeof dm;
    if (!EnumDisplaySettingsW(device_name(device), ENUM_CURRENT_SETTINGS, &dm)) return {};
    return mode_of(dm);
}

} // namespace vx::win32
