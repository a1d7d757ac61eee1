#include "patterns/frmCircles.h"

#include "app/ContextIDs.h"
#include "app/screen_table.h"
#include "patterns/panel_options.h"
#include "runtime/circle_batch.h"

#include <vector>

namespace vx {

VX_SCREEN(frmCircles, {.toolbar = 1,
                       .button = {.slot = 20,
                                  .caption = "Distortion  ",
                                  .miniature = "mini_distortion",
                                  .status = " Check for Eliptical Errors "},
                       .pattern = {.panel = "fraCol",
                                   .unload_on_escape = false,
                                   .left_press = LeftPress::ShowMain,
                                   .help_context = topic::kDistortionCircles},
                       .help = topic::kDistortionCircles})

frmCircles::frmCircles(Application& app)
    : PatternScreen(app, "frmCircles"), fraCol(ctl<MultiButton>("fraCol")) {
    on_click("optColour", &frmCircles::optColour_Click);
    on_click("optLineWidth", &frmCircles::optLineWidth_Click);
    on_click("optLineMode", &frmCircles::optLineMode_Click);
}

void frmCircles::Form_Activate() {
    centre_in_scale(fraCol);
    fraCol.SetVisible(true);
    mStep = kNormal;
    DrawCircles();
}

void frmCircles::optColour_Click(int Index) {
    if (const auto c = option_colour(Index)) SetForeColor(*c);
    DrawCircles();
}

void frmCircles::optLineWidth_Click(int Index) {
    SetDrawWidth(Index + 1);
    DrawCircles();
}

void frmCircles::optLineMode_Click(int Index) {
    constexpr double kSteps[] = {kLow, kNormal, kHigh};
    if (Index >= 0 && Index < 3) mStep = kSteps[Index];
    DrawCircles();
}

void frmCircles::DrawCircles() {
    Cls();
    SetScaleWidth(100);
    SetScaleHeight(100);
    Line(46, 50, 54, 50);
    Line(50, 45, 50, 55);
    Line(0, 0, 5, 5);
    Line(100, 0, 95, 5);
    Line(0, 100, 5, 95);
    Line(100, 100, 95, 95);
    // The fine rings would run together at a wider pen: HIGH forces a single width, after
    // the cross and ticks, and offers no other until the mode changes.
    MultiButton& wide2 = ctl<MultiButton>("optLineWidth", 1);
    MultiButton& wide3 = ctl<MultiButton>("optLineWidth", 2);
    if (mStep == kHigh) {
        SetDrawWidth(1);
        ctl<MultiButton>("optLineWidth", 0).SetValue(true);
        wide2.SetCaption("Unavailable");
        wide3.SetCaption("Unavailable");
    } else {
        wide2.SetCaption("Width x 2");
        wide3.SetCaption("Width x 3");
    }
    // The radius accumulates in double precision: in HIGH the sixty-first pass lands a hair
    // above zero and still draws, exactly as the steps add up. The rings go to the screen
    // together, row by row.
    constexpr Point kCentres[] = {{20, 20}, {80, 20}, {20, 80}, {80, 80}};
    std::vector<CircleSpec> rings;
    for (mRadius = 12; mRadius >= 0; mRadius += mStep) {
        const auto r = static_cast<float>(mRadius);
        for (const Point c : kCentres)
            rings.push_back({static_cast<double>(c.x), static_cast<double>(c.y), r, {}});
    }
    rings.push_back({50, 50, 10, {}});
    draw_circles(*this, rings);
}

} // namespace vx
