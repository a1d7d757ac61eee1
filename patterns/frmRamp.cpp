#include "patterns/frmRamp.h"

#include "app/ContextIDs.h"
#include "app/screen_table.h"
#include "runtime/application.h"
#include "runtime/rounding.h"

#include <algorithm>

namespace vx {

VX_SCREEN(frmRamp,
          {.toolbar = 5,
           .button = {.slot = 70,
                      .caption = "Ramp  ",
                      .miniature = "mini_ramp",
                      .status = " Uniform Black to White (Not available under 24 Bit Colours)"},
           .open = &ShowRampChecked,
           .pattern = {.panel = "fraCol",
                       .unload_on_escape = false,
                       .left_press = LeftPress::ShowMain,
                       .help_context = topic::kRamp},
           .help = topic::kRamp})

namespace {
constexpr int kHourglass = 11;
constexpr int16_t kSteps = 2000;
} // namespace

int ramp_column(int unit, int steps, int width) {
    if (steps <= 0 || width <= 1) return 0;
    return CLng(static_cast<double>(unit) * (width - 1) / steps);
}

void ShowRampChecked(Application& app) {
    if (app.platform().current_mode().bits_per_pixel >= 24) {
        app.form<frmRamp>().Show();
        return;
    }
    app.MsgBox("THIS TEST IS NOT VALID !\rThe Colour Bit Rate is not set to at least 24 Bits Per "
               "Pixel.\r\rPlease refer to HELP for more information.",
               mb::Critical | mb::MsgBoxHelpButton, "Screen Property Error", "Vexilune Help.HLP",
               1950);
}

frmRamp::frmRamp(Application& app)
    : PatternScreen(app, "frmRamp"), fraCol(ctl<MultiButton>("fraCol")) {
    on_click("optColour", &frmRamp::optColour_Click);
}

void frmRamp::Form_Load() {
    mRed = mGreen = mBlue = 255;
    centre_in_scale(fraCol);
    fraCol.SetVisible(true);
}

void frmRamp::Form_Activate() {
    DrawRamp(*this, kSteps);
}

void frmRamp::optColour_Click(int Index) {
    if (Index < 0 || Index > 3) return;
    mRed = Index == 0 || Index == 1 ? 255 : 0;
    mGreen = Index == 0 || Index == 2 ? 255 : 0;
    mBlue = Index == 0 || Index == 3 ? 255 : 0;
    Form_Activate();
}

// Every line runs the full height, so the ramp is one scan line: the lines are drawn into
// the top row, left to right, each over its own column up to the next unit's, and that row
// is copied down the surface. Drawn on this form, the ramp writes every pixel of it, so the
// clear leaves out the fill that would only be overwritten.
void frmRamp::DrawRamp(Surface& target, int16_t steps) {
    if (&target == static_cast<Surface*>(this) && steps > 0 && pixel_width() > 0 &&
        pixel_height() > 0)
        clear_without_fill();
    else
        Cls();
    SetMousePointer(kHourglass);
    target.Scale(0, 0, steps, steps);
    Image& image = target.image();
    const int width = image.width(), height = image.height();
    if (steps > 0 && width > 0 && height > 0) {
        Pixel* top = image.row(0);
        for (int column = 0; column <= steps; ++column) {
            mColumn = static_cast<int16_t>(column);
            const double at = static_cast<double>(mColumn) / steps;
            mColour = RGB(static_cast<unsigned>(CInt(at * mRed)),
                          static_cast<unsigned>(CInt(at * mGreen)),
                          static_cast<unsigned>(CInt(at * mBlue)));
            const int first = std::clamp(ramp_column(column, steps, width), 0, width - 1);
            const int next = column == steps
                                 ? width
                                 : std::clamp(ramp_column(column + 1, steps, width), 0, width);
            std::fill(top + first, top + std::max(first + 1, next), to_pixel(mColour));
        }
        image.repeat_rows(1);
        target.add_damage(image.rect());
    }
    // The hourglass went to the screen when it was set; it stays until the ramp is there
    // too, so it is seen for as long as the work takes, presenting the frame included.
    Refresh();
    SetMousePointer(0);
}

} // namespace vx
