/*
 * Flashes a large label between white and black inside a thin fixed frame. Form_Paint draws the
 * frame and sizes the label, while the timer only changes the label's colour, so the frame is not
 * redrawn at a flash. The speed buttons set the timer's interval, and Help and Restart stop and
 * start it.
 */
#include "patterns/frmReg.h"

#include "app/ContextIDs.h"
#include "app/main_window.h"
#include "app/screen_table.h"

namespace vx {

VX_SCREEN(frmReg, {.toolbar = 2,
                   .button = {.slot = 30,
                              .caption = "Regulation  ",
                              .miniature = "mini_regulation",
                              .status = " Frame Error Check (The outer box should not move!)"},
                   .pattern = {.panel = nullptr,
                               .unload_on_escape = false,
                               .left_press = LeftPress::ClickHides,
                               .help_context = topic::kRegulationFlash},
                   .help = topic::kRegulationFlash})

namespace {
constexpr Colour kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);
constexpr int kIntervals[] = {2000, 1000, 250}; // Slow, Normal, Fast
} // namespace

frmReg::frmReg(Application& app)
    : PatternScreen(app, "frmReg"), lblWhite(ctl<Label>("lblWhite")),
      tmrFlash(ctl<Timer>("tmrFlash")), frHelp(ctl<MultiButton>("frHelp")),
      cmdHelp(ctl<MultiButton>("cmdHelp")), cmdRestart(ctl<MultiButton>("cmdRestart")) {
    on_click("optSpeed", &frmReg::optSpeed_Click);
    on_click("cmdRestart", &frmReg::cmdRestart_Click);
    tmrFlash.Tick = [this] { tmrFlash_Timer(); };
    lblWhite.MouseDown = [this](int b, int s, float x, float y) { lblWhite_MouseDown(b, s, x, y); };
}

void frmReg::Form_Activate() {
    centre_in_scale(frHelp);
}

void frmReg::Form_Paint() {
    // The scale must be set first: the frame and the label's size and place are all given in
    // hundredths of the form.
    SetScaleWidth(100);
    SetScaleHeight(100);
    SetDrawWidth(3);
    Line(1, 1, 99, 1);
    Line(99, 1, 99, 99);
    Line(99, 99, 1, 99);
    Line(1, 99, 1, 1);
    // The label covers 5 to 95 each way, which leaves a gap of 4 units to the frame lines at 1 and
    // 99.
    lblWhite.SetHeight(90);
    lblWhite.SetWidth(90);
    lblWhite.SetLeft(5);
    lblWhite.SetTop(5);
}

void frmReg::lblWhite_MouseDown(int Button, int, float, float) {
    // The label has its own mouse handler because it covers most of the form.
    if (Button == mouse::Left) ShowMain(app());
}

void frmReg::optSpeed_Click(int Index) {
    // An index outside the table leaves the speed as it is.
    if (Index >= 0 && Index < 3) tmrFlash.SetInterval(kIntervals[Index]);
}

void frmReg::tmrFlash_Timer() {
    // The label's own colour is the only record of the phase, and a full white and black cycle
    // takes two ticks.
    lblWhite.SetBackColor(lblWhite.BackColor() == kWhite ? kBlack : kWhite);
}

// Help pauses the flashing on the colour showing and uncovers Restart beneath it.
void frmReg::cmdHelp_Click() {
    PatternScreen::cmdHelp_Click();
    // Stopping the timer leaves its interval alone, so Restart goes on at the chosen speed.
    tmrFlash.SetEnabled(false);
    cmdHelp.SetVisible(false);
}

void frmReg::cmdRestart_Click() {
    tmrFlash.SetEnabled(true);
    // The Help button returns to its place over Restart, ready for the next pause.
    cmdHelp.SetVisible(true);
    CloseHelp();
}

} // namespace vx
