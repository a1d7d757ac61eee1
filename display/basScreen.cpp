// The video card's display modes, listed as text.
#include "display/basScreen.h"

#include "runtime/application.h"
#include "runtime/controls/list_box.h"

namespace vx {

namespace {

// The last reading, in the server's order; FindCurrentMode compares against it.
std::vector<DisplayMode> mModes;

// Widths and heights below 1000 get two blanks in front, so the columns line up.
std::string SizeText(int pixels) {
    std::string text = std::to_string(pixels);
    if (pixels < 1000) text.insert(0, "  ");
    return text;
}

std::string DepthText(int bits_per_pixel) {
    switch (bits_per_pixel) {
    case 4:
        return "    16 ";
    case 8:
        return "  256 ";
    default:
        // 16, 24 and 32 read "16bit " and so on; so does any other depth (15, 30, ...).
        return std::to_string(bits_per_pixel) + "bit ";
    }
}

// 0 and 1 stand for the hardware's default rate.
std::string RefreshText(int hz) {
    if (hz < 2) return " -   (Def)";
    return " - " + std::to_string(hz) + " Hz";
}

} // namespace

std::string ModeText(const DisplayMode& mode) {
    return " " + SizeText(mode.width) + " x " + SizeText(mode.height) + " x  " +
           DepthText(mode.bits_per_pixel) + RefreshText(mode.refresh_hz);
}

void ReadDisplayModes(std::vector<std::string>& texts) {
    mModes = Application::current().platform().display_modes();
    texts.clear();
    texts.reserve(mModes.size());
    for (const DisplayMode& m : mModes) texts.push_back(ModeText(m));
}

int32_t FindCurrentMode() {
    const DisplayMode current = Application::current().platform().current_mode();
    for (size_t i = 0; i < mModes.size(); ++i)
        if (mModes[i] == current) return static_cast<int32_t>(i);
    return -1;
}

void FillModeList(ListBox& list) {
    list.Clear();
    std::vector<std::string> texts;
    ReadDisplayModes(texts);
    for (std::string& t : texts) list.AddItem(std::move(t));
    const int32_t current = FindCurrentMode();
    Application& app = Application::current();
    if (current == -1)
        app.MsgBox("Error: Could not read current settings!", mb::Critical, app.Title);
    else
        list.SetListIndex(current);
}

} // namespace vx
