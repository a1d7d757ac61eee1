/*
 * Paints eight vertical bars from three component levels held in mRed, mGreen and mBlue. The check
 * boxes and the slider both change these levels and then call DrawBars, which repaints all eight
 * bars. A component that is switched off holds 0, and the slider leaves it there until its box is
 * ticked again.
 */
#include "patterns/frmBars.h"

#include "app/ContextIDs.h"
#include "app/screen_table.h"
#include "runtime/rounding.h"

#include <string>
#include <vector>

namespace vx {

VX_SCREEN(frmBars, {.toolbar = 8,
                    .button = {.slot = 100,
                               .caption = "Colour Bars  ",
                               .miniature = "mini_bars",
                               .status = " 100% Bars Colour Test "},
                    .pattern = {.panel = "fraRGB",
                                .unload_on_escape = false,
                                .left_press = LeftPress::ShowMain,
                                .help_context = topic::kColourBars},
                    .help = topic::kColourBars})

int16_t frmBars::SaturationLevel(int v) {
    // 2.55 is stored a hair low, so 90 gives just under 229.5 and rounds to 229; 90 * 255 / 100
    // would be exactly 229.5 and round to 230. 80 gives 204 and 100 gives 255.
    return CInt(static_cast<double>(v) * 2.55);
}

frmBars::frmBars(Application& app)
    : PatternScreen(app, "frmBars"), fraRGB(ctl<MultiButton>("fraRGB")),
      sldSat(ctl<Slider>("sldSat")) {
    on_click("chkColour", &frmBars::chkColour_Click);
    sldSat.Scroll = [this] { sldSat_Scroll(); };
}

void frmBars::Form_Load() {
    txtSlider(1).SetText("100");
    mRed = mGreen = mBlue = SaturationLevel(sldSat.Value());
    centre_in_scale(fraRGB);
    DrawBars();
}

void frmBars::chkColour_Click(int Index) {
    MultiButton& chk = chkColour(Index);
    // Reads the slider again, since it may have moved while this component was off and its level
    // stayed 0.
    const int16_t level = chk.Value() ? SaturationLevel(sldSat.Value()) : int16_t{0};
    chk.SetCaption(chk.Value() ? "ENABLED" : "DISABLED");
    switch (Index) {
    case 0:
        mRed = level;
        break;
    case 1:
        mGreen = level;
        break;
    case 2:
        mBlue = level;
        break;
    default:
        break;
    }
    DrawBars();
}

void frmBars::sldSat_Scroll() {
    const int16_t level = SaturationLevel(sldSat.Value());
    if (chkColour(0).Value()) mRed = level;
    if (chkColour(1).Value()) mGreen = level;
    if (chkColour(2).Value()) mBlue = level;
    txtSlider(1).SetText(std::to_string(sldSat.Value()));
    DrawBars();
}

// The eight boxes cover the whole surface, each painting over the shared edge of the one
// before, so nothing is cleared first. They go to the surface together, row by row.
void frmBars::DrawBars() {
    SetScaleWidth(80);
    SetScaleHeight(80);
    const auto r = static_cast<unsigned>(mRed), g = static_cast<unsigned>(mGreen),
               b = static_cast<unsigned>(mBlue);
    const bool all_on = chkColour(0).Value() && chkColour(1).Value() && chkColour(2).Value();
    // White stays at 255 whatever the slider says: at 80 the yellow bar is 204,204,0 beside
    // 255,255,255. With a component off, the first bar is mixed like the others, so without blue
    // it equals the yellow one.
    const Colour bars[8] = {all_on ? RGB(255, 255, 255) : RGB(r, g, b),
                            RGB(r, g, 0),
                            RGB(0, g, b),
                            RGB(0, g, 0),
                            RGB(r, 0, b),
                            RGB(r, 0, 0),
                            RGB(0, 0, b),
                            RGB(0, 0, 0)};
    std::vector<LineSpec> boxes;
    for (int k = 0; k < 8; ++k)
        boxes.push_back({10.0 * k, 0, 10.0 * k + 10, 80, bars[k], LineKind::BoxFill});
    draw_lines(boxes);
}

} // namespace vx
