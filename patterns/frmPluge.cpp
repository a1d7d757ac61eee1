/*
 * Paints a fixed table of filled boxes over a near-black background. Activation places the text
 * panel in pixels, and Form_Paint then changes the scale to 100 by 100 and draws the table in
 * order. The pattern itself depends on no control or stored state.
 */
#include "patterns/frmPluge.h"

#include "app/ContextIDs.h"
#include "app/screen_table.h"

namespace vx {

VX_SCREEN(frmPluge, {.toolbar = 6,
                     .button = {.slot = 80,
                                .caption = "Pluge  ",
                                .miniature = "mini_pluge",
                                .status = " Set Brightness + Contrast "},
                     .pattern = {.panel = nullptr,
                                 .unload_on_escape = false,
                                 .left_press = LeftPress::ShowMain,
                                 .help_context = topic::kPluge},
                     .help = topic::kPluge})

namespace {

// Two opposite corners and a fill colour, in the order Line takes them.
struct Box {
    int x1, y1, x2, y2;
    Colour colour;
};

// In the 100 by 100 scale, in drawing order.
constexpr Box kBoxes[] = {
    {64, 6, 71, 9, RGB(255, 0, 0)},       {71, 6, 78, 9, RGB(0, 255, 0)},
    {78, 6, 85, 9, RGB(0, 0, 255)},       {64, 11, 71, 14, RGB(255, 0, 255)},
    {71, 11, 78, 14, RGB(0, 255, 255)},   {78, 11, 85, 14, RGB(255, 255, 0)},
    {17, 10, 25, 80, RGB(0, 0, 0)},       {37, 10, 45, 80, RGB(12, 12, 12)},
    {64, 17, 85, 46, RGB(255, 255, 255)}, {64, 46, 85, 79, RGB(128, 128, 128)},
};

} // namespace

frmPluge::frmPluge(Application& app)
    : PatternScreen(app, "frmPluge"), frText(ctl<MultiButton>("frText")) {}

// Still in pixels here: the panel's bottom edge sits 50 pixels above the screen's.
void frmPluge::Form_Activate() {
    centre_in_scale(frText);
    // This replaces the vertical position that centring has just set, so it must come second. With
    // a scale height of 600 and a panel 100 high, the top is 450 and the bottom edge 550.
    frText.SetTop(static_cast<float>(ScaleHeight()) - static_cast<float>(frText.Height()) - 50);
}

void frmPluge::Form_Paint() {
    SetScaleWidth(100);
    SetScaleHeight(100);
    // Level 6 lies midway between the two tall bars at 0 and 12, so each differs from the
    // background by six levels.
    SetBackColor(RGB(6, 6, 6));
    for (const Box& b : kBoxes) Line(b.x1, b.y1, b.x2, b.y2, b.colour, LineKind::BoxFill);
}

} // namespace vx
