#include "app/frmMain.h"

#include "app/ContextIDs.h"
#include "app/basBlueGrad.h"
#include "app/basExit.h"
#include "app/modPS.h"
#include "app/screen_table.h"
#include "runtime/application.h"
#include "runtime/controls/image_control.h"
#include "runtime/rounding.h"

#include <array>

namespace vx {

namespace {

// The purity sub-menu's entries col(0) to col(7), in index order.
constexpr std::array<Colour, 8> kPurityColours = {
    RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(0, 0, 255),     RGB(255, 0, 255),
    RGB(0, 255, 255), RGB(255, 255, 0), RGB(255, 255, 255), RGB(0, 0, 0)};

constexpr int kSoundEntry = 15;

struct ToolRow {
    int index;
    const char* status;
};

constexpr std::array<ToolRow, 10> kTools = {{
    {15, " Choose a Sound Test"},
    {8, " Displays Available Video Card Resolutions"},
    {9, " Displays System Properties"},
    {10, " Advanced System Infomation"},
    {11, " Displays Sound Properties"},
    {12, " Help Files with a Brief Tutorial"},
    {0, " Learn more about your monitor"},
    {13, " E-mail us with any suggestions"},
    {14, " Pretty Credits & who done what :)"},
    {16, " Show the patches a calibration program asks for"},
}};

constexpr int kIconFrames = 6;

// GetDeviceCaps gives 0 or 1 (and some drivers 2) for "the hardware's default rate".
constexpr int kLowestRealRefresh = 3;

} // namespace

frmMain::frmMain(Application& app)
    : Form(app, "frmMain"), frToolbar(ctl<Frame>("frToolbar")), frEnd(ctl<Frame>("frEnd")),
      frColour(ctl<Frame>("frColour")), frHelp(ctl<Frame>("frHelp")),
      frSound(ctl<Frame>("frSound")), cmdMin(ctl<MultiButton>("cmdMin")),
      cmdExit(ctl<MultiButton>("cmdExit")), frExit(ctl<MultiButton>("frExit")),
      lblYES(ctl<MultiButton>("lblYES")), lblNO(ctl<MultiButton>("lblNO")),
      TxtLoad(ctl<TextBox>("TxtLoad")), StatusBar1(ctl<StatusBar>("StatusBar1")),
      tmrRuntime(ctl<Timer>("tmrRuntime")), tmrIcon(ctl<Timer>("tmrIcon")) {
    HelpContextID = topic::kContents;
    BuildToolbar();
    on_click("col", &frmMain::col_Click);
    for (const ToolRow& row : kTools)
        ctl<MultiButton>("tool", row.index).MouseMove =
            [this, i = row.index](int, int, float, float) { tool_MouseMove(i); };
    for (const ToolRow& row : kTools)
        ctl<MultiButton>("tool", row.index).Click = [this, i = row.index] { tool_Click(i); };
    frToolbar.MouseMove = [](int, int, float, float) { CloseHelp(); };
    cmdMin.MouseMove = [this](int, int, float, float) { HideSubMenus(); };
    cmdExit.MouseMove = [this](int, int, float, float) { HideSubMenus(); };
    cmdMin.Click = [this] { cmdMin_Click(); };
    cmdExit.Click = [this] { cmdExit_Click(); };
    lblYES.Click = [this] { lblYES_Click(); };
    lblNO.Click = [this] { lblNO_Click(); };
    tmrRuntime.Tick = [this] { UpdateRuntime(); };
    tmrIcon.Tick = [this] { tmrIcon_Timer(); };
    ConnectSoundTest();
}

// --- start-up and every return ----------------------------------------------------------------

void frmMain::Form_Load() {
    // Maximised by design, so the taskbar is covered for the whole run.
    app().platform().set_taskbar_hidden(GetWindowState() == WindowState::Maximized);
    FillBlueGradient(*this, 2000);
    InitHelp(hWnd());
    mSeconds = 0;
    mMinutes = 0;
    mHours = 0;
    // Not `= "0"`: optimised, GCC 12 takes that for an overlapping copy (-Wrestrict).
    mMinutesText.assign(1, '0');
    mRuntimeText.assign(1, '0');
    tmrRuntime.SetEnabled(true);
}

// Every return to the hub repaints it and reads the screen mode afresh, so a mode changed
// elsewhere shows at once.
void frmMain::Form_Activate() {
    FillBlueGradient(*this, 2000);
    frEnd.SetLeft(ScaleWidth() - frEnd.Width() - 50);
    frEnd.SetTop(40);

    Platform& platform = app().platform();
    mColourBits = platform.current_mode().bits_per_pixel;
    mScreenWidth = CLng(app().ScreenWidth()) / CLng(Application::TwipsPerPixelX());
    mScreenHeight = CLng(app().ScreenHeight()) / CLng(Application::TwipsPerPixelY());
    StatusBar1.Panels(3).SetText("  Screen Area: " + std::to_string(mScreenWidth) + " x " +
                                 std::to_string(mScreenHeight) + "...Colours:" + "  " +
                                 std::to_string(mColourBits) + " Bit  ");
    if (platform.current_mode().refresh_hz >= kLowestRealRefresh)
        StatusBar1.Panels(4).SetText(
            "  Refresh Rate: " + std::to_string(platform.current_mode().refresh_hz) + " Hz  ");
    else
        StatusBar1.Panels(4).SetText("  Refresh Rate:  (System Default)  ");
}

void frmMain::Form_Deactivate() {
    CloseHelp();
}

void frmMain::Form_Click() {
    CloseHelp();
}

// The background empties panel 1 but leaves the sub-menus open, so the pointer can cross
// from a toolbar button to its sub-menu.
void frmMain::Form_MouseMove(int, int, float, float) {
    StatusBar1.Panels(1).SetText("");
}

// Of the pattern keys only F2 to F9 act here: no panel, and Escape or Space never hide the hub.
void frmMain::Form_KeyDown(int& KeyCode, int) {
    const bool unload = false;
    PatternKeyDown(KeyCode, nullptr, unload);
}

// --- toolbar and sub-menus ---------------------------------------------------------------------

// Purity and tools open their sub-menus on hover: no screen answers their clicks.
void frmMain::cmd_Click(int Index) {
    if (const ScreenRow* row = find_screen_by_toolbar(Index)) open_screen(app(), *row);
}

// Loading the screen makes it red; the chosen colour comes after, so it is the one shown.
// The sub-menu stays open for the engineer's return.
void frmMain::col_Click(int Index) {
    if (Index < 0 || Index >= static_cast<int>(kPurityColours.size())) return;
    Form& purity = load_screen(app(), "frmPurity");
    purity.SetBackColor(kPurityColours[static_cast<size_t>(Index)]);
    purity.Show();
}

void frmMain::cmd_MouseMove(int Index) {
    for (const auto& [index, status] : mToolbarStatus)
        if (index == Index) mStatusText = status;
    frColour.SetVisible(Index == kPurityButton);
    frHelp.SetVisible(Index == kToolsButton);
    frSound.SetVisible(false);
    StatusBar1.Panels(1).SetText(mStatusText);
}

void frmMain::tool_MouseMove(int Index) {
    CloseHelp();
    for (const ToolRow& row : kTools) {
        if (row.index != Index) continue;
        mStatusText = row.status;
        frSound.SetVisible(Index == kSoundEntry);
    }
    StatusBar1.Panels(1).SetText(mStatusText);
}

void frmMain::HideSubMenus() {
    frColour.SetVisible(false);
    frHelp.SetVisible(false);
    frSound.SetVisible(false);
}

void frmMain::cmdMin_Click() {
    SetWindowState(WindowState::Minimized);
}

// --- exit confirmation -------------------------------------------------------------------------

void frmMain::cmdExit_Click() {
    // The help window would otherwise hide the panel, and the pointer moved onto NO, while
    // everything else that answers the mouse is disabled.
    CloseHelp();
    const Rect r = app().platform().window_rect(hWnd());
    mWindowRect = {r.x, r.y, r.right(), r.bottom()};
    frToolbar.SetEnabled(false);
    frEnd.SetEnabled(false);
    frExit.SetLeft((ScaleWidth() - frExit.Width()) / 2);
    frExit.SetTop((ScaleHeight() - frExit.Height()) / 2);
    frExit.SetVisible(true);
    // On a maximised window: 50 pixels right of and 20 below the screen's centre, on NO.
    const int16_t x = CInt(mScreenWidth / 2.0 + 50);
    const int16_t y = CInt(mScreenHeight / 2.0 + 20);
    app().platform().set_cursor_position({mWindowRect.left + x, mWindowRect.top + y});
}

void frmMain::lblNO_Click() {
    frToolbar.SetEnabled(true);
    frEnd.SetEnabled(true);
    frExit.SetVisible(false);
}

void frmMain::lblYES_Click() {
    ExitProgram();
}

// --- clocks ------------------------------------------------------------------------------------

// Counts ticks, not elapsed time: a late tick still counts as one second.
void frmMain::UpdateRuntime() {
    ++mSeconds;
    if (mSeconds >= 60) {
        mSeconds = 0;
        ++mMinutes;
    }
    if (mMinutes >= 60) {
        mMinutes = 0;
        ++mHours;
    }
    mMinutesText = std::to_string(mMinutes);
    if (mMinutes <= 9) mMinutesText.insert(mMinutesText.begin(), '0');
    mRuntimeText = std::to_string(mHours) + ":" + mMinutesText;
    StatusBar1.Panels(2).SetText("Runtime:  " + mRuntimeText);
}

void frmMain::tmrIcon_Timer() {
    if (GetWindowState() == WindowState::Minimized) {
        AnimateIcon();
        return;
    }
    // The cycle keeps its place for the next minimised period; the desktop is told only
    // when the icon actually changes.
    const Picture& first = ctl<ImageControl>("imgIcon", 0).Picture();
    if (!(Icon().image() == first.image())) SetIcon(first);
}

void frmMain::AnimateIcon() {
    ++mIconFrame;
    if (mIconFrame == kIconFrames) mIconFrame = 0;
    SetIcon(ctl<ImageControl>("imgIcon", mIconFrame).Picture());
}

} // namespace vx
