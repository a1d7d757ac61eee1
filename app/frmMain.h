#pragma once
// The hub: a black, borderless, maximised window on a black-to-blue gradient, with the
// toolbar of pattern screens down its left side, the purity, tools and sound sub-menus that
// pop up beside it, the "Minimize" / "End Program" frame with its exit confirmation, and
// the status bar with the run time and the screen mode. It lives for the whole run.
#include "runtime/controls/frame.h"
#include "runtime/controls/status_bar.h"
#include "runtime/controls/text_box.h"
#include "runtime/form.h"
#include "runtime/timer.h"
#include "widgets/MultiButton.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vx {

class frmMain : public Form {
public:
    explicit frmMain(Application& app);

    // The toolbar's own buttons, below the screens': they open the purity and the tools
    // sub-menus on hover.
    static constexpr int kPurityButton = 10;
    static constexpr int kToolsButton = 12;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Click() override;
    void Form_MouseMove(int Button, int Shift, float X, float Y) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    // The run-time clock's tick: counts a second and shows hours and minutes in panel 2.
    void UpdateRuntime();
    // The next frame of the minimised window's icon.
    void AnimateIcon();
    // The ramp's toolbar entry: its colour-depth check, then the screen.

    // The sound test (frmMain_sound.cpp). WAVStop ends any looping sound; the two
    // loops start theirs after the loading pause, or report why they cannot.
    void WAVStop();
    void WAVLoop1K();
    void WAVLoopMusic();
    // Shows Tone and Music unchecked (no Click is raised): the ending of every tools entry.
    void UncheckSoundTests();
    // --- tools and help sub-menu (frmMain_tools.cpp, frmMain_sysinfo.cpp) ---------------------
    // Starts the system information tool that the registry names; a message box when there
    // is none or it cannot start.
    void StartSysInfo();
    // Reads value valueName of key keyPath below root into value: true when it was read.
    // Throws RegistryValueEmpty for a value of no data at all.
    bool GetKeyValue(uint32_t root, const std::string& keyPath, const std::string& valueName,
                     std::string& value);

    Frame& frToolbar;
    Frame& frEnd;
    Frame& frColour;
    Frame& frHelp;
    Frame& frSound;
    MultiButton& cmdMin;
    MultiButton& cmdExit;
    MultiButton& frExit;
    MultiButton& lblYES;
    MultiButton& lblNO;
    TextBox& TxtLoad;
    StatusBar& StatusBar1;
    Timer& tmrRuntime;
    Timer& tmrIcon;

private:
    struct WindowRect {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
    };

    // One button per screen of the table that asks for one, then the sub-menu buttons
    // (frmMain_toolbar.cpp).
    void BuildToolbar();
    void cmd_Click(int Index);
    void col_Click(int Index);
    void cmd_MouseMove(int Index);
    void tool_MouseMove(int Index);
    void cmdMin_Click();
    void cmdExit_Click();
    void lblYES_Click();
    void lblNO_Click();
    void tmrIcon_Timer();
    void HideSubMenus();
    void ConnectSoundTest();
    void Sound_Click(int Index);
    void WAVLoop(const char* file_name, const char* first_line);
    // What a click on tool(Index) does; every entry ends with Tone and Music unchecked.
    void tool_Click(int Index);
    // The system information tool's file name as the registry gives it; empty for none.
    std::string SysInfoFile();
    // The calibration entry: asks which program drives the remote patch screen (the box
    // starting with text), then opens it, or says why not and asks again.
    void AskCalibrationSource(const std::string& text);
    void OpenCalibrationSource(const std::string& text);

    // Status panel 1's text for each toolbar button cmd(i).
    std::vector<std::pair<int, std::string>> mToolbarStatus;
    std::string mStatusText;
    WindowRect mWindowRect;
    int32_t mColourBits = 0;
    int32_t mScreenWidth = 0;
    int32_t mScreenHeight = 0;
    int16_t mSeconds = 0;
    int16_t mMinutes = 0;
    int16_t mHours = 0;
    std::string mMinutesText = "0";
    std::string mRuntimeText = "0";
    int16_t mIconFrame = 0;
    std::string mSoundName = " "; // what the player was last given; " " after a stop
    bool mSoundPlaying = false;   // the player's result for the last request
    int mSoundRequests = 0;       // counts stops, so a start overtaken while loading gives way
};

} // namespace vx
