/*
 * Draws either a grid of dots or a page of repeated text, chosen by the optDot options. Form_Paint
 * replays the checked option through optDot_Click, which sets the radius or the font before
 * drawing, so a repaint restores the chosen page. Each drawing method records its kind in
 * mDotMode, and a colour change reads it to redraw the same kind of page.
 */
#include "patterns/frmConvergence.h"

#include "app/ContextIDs.h"
#include "app/screen_table.h"
#include "patterns/panel_options.h"

#include <cstdio>

namespace vx {

namespace {
// The printed line for a font-size caption: "..TEXT ", the caption's number right-aligned in
// two characters, "  Point....Convergence Test..".
std::string text_line(std::string_view caption) {
    char size[16];
    // A caption number of 8 gives " 8" and 10 gives "10", so the line is 38 characters long for
    // both; the cast cuts off a fraction.
    std::snprintf(size, sizeof size, "%2d", static_cast<int>(leading_number(caption, 2)));
    return std::string("..TEXT ") + size + "  Point....Convergence Test..";
}
} // namespace

VX_SCREEN(frmConvergence, {.toolbar = 3,
                           .button = {.slot = 40,
                                      .caption = "Convergence  ",
                                      .miniature = "mini_convergence",
                                      .status = " Dots or Text to check for sharpness "},
                           .pattern = {.panel = "fraCol",
                                       .unload_on_escape = false,
                                       .left_press = LeftPress::ShowMain,
                                       .help_context = topic::kConvergence}})

frmConvergence::frmConvergence(Application& app)
    : PatternScreen(app, "frmConvergence"), fraCol(ctl<MultiButton>("fraCol")) {
    on_click("optColour", &frmConvergence::optColour_Click);
    on_click("optDot", &frmConvergence::optDot_Click);
}

// Nothing is drawn here: the Paint that follows draws the checked option.
void frmConvergence::Form_Activate() {
    centre_in_scale(fraCol);
    fraCol.SetVisible(true);
    SetFillStyle(FillStyle::Solid);
    SetFillColor(RGB(255, 255, 255));
    SetBackColor(RGB(0, 0, 0));
    SetForeColor(RGB(255, 255, 255));
}

void frmConvergence::Form_Paint() {
    // With no option checked, nothing is drawn.
    if (const auto i = first_checked(*this, "optDot")) optDot_Click(*i);
}

void frmConvergence::optColour_Click(int Index) {
    if (const auto c = option_colour(Index)) {
        SetForeColor(*c);
        SetFillColor(*c);
    }
    if (mDotMode)
        DrawDotGrid();
    else
        PrintTextPage();
}

// Indexes 0 to 3 pick a dot radius; higher ones are text, with the point size read from the
// option's caption. A negative index keeps the last radius and draws dots.
void frmConvergence::optDot_Click(int Index) {
    constexpr double kRadii[] = {0.1, 0.2, 0.4, 0.8};
    if (Index >= 0 && Index <= 3) {
        mRadius = kRadii[Index];
    } else if (Index > 3) {
        FontSpec f = Font();
        f.size = leading_number(option_caption(*this, "optDot", Index), 2);
        SetFont(f);
        PrintTextPage();
        return;
    }
    DrawDotGrid();
}

void frmConvergence::DrawDotGrid() {
    mDotMode = true;
    Cls();
    SetScaleWidth(100);
    SetScaleHeight(100);
    // Centres run 2, 7 and so on to 97, twenty each way, as 102 is past the bound.
    for (int16_t x = 2; x <= 100; x += 5)
        for (int16_t y = 2; y <= 100; y += 5) Circle(x, y, mRadius);
}

void frmConvergence::PrintTextPage() {
    mDotMode = false;
    Cls();
    // With no option checked, the previous line is printed again.
    if (const auto i = first_checked(*this, "optDot"))
        mTextLine = text_line(option_caption(*this, "optDot", *i));
    std::string row;
    for (int k = 0; k < 6; ++k) row += mTextLine;
    print_repeated(row, 100); // Print(row) a hundred times
}

} // namespace vx
