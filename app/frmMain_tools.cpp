// The tools and help sub-menu's entries: the video card modes screen, the desktop's system
// and sound settings, system information, help, the monitor tutorial, mail, About and the
// calibration programs' remote patch screen.
#include "app/ContextIDs.h"
#include "app/desktop_tools.h"
#include "app/frmMain.h"
#include "app/remote_opener.h"
#include "app/screen_table.h"
#include "runtime/application.h"
#include "widgets/frmInputBox.h"

namespace vx {

namespace {

// A build setting (VX_SUPPORT_ADDRESS).
constexpr char kSupportMail[] = VX_SUPPORT_ADDRESS;

namespace tool {
constexpr int Tutorial = 0, VideoCard = 8, SystemProperties = 9, SystemInfo = 10,
              SoundProperties = 11, Help = 12, Mail = 13, About = 14, Sound = 15, Calibration = 16;
}

constexpr char kCalibrationTitle[] = " Calibration ";
constexpr char kCalibrationPrompt[] =
    "Show the patches a calibration program asks for. Type where it is: resolve HOST[:PORT], "
    "argyll-web http://HOST:PORT, or pgenerator [ADDRESS:]PORT to be its generator (port 85 "
    "needs root; 127.0.0.1 unless an address is given).";

} // namespace

void frmMain::tool_Click(int Index) {
    Application& a = app();
    Platform& platform = a.platform();
    auto close_sub_menus = [this] {
        frHelp.SetVisible(false);
        frSound.SetVisible(false);
    };
    // A tool that cannot start is reported; the entry then goes on with its next step.
    auto start = [&](DesktopTool kind, const char* text, const char* title,
                     const std::string& argument = {}) {
        if (!StartDesktopTool(platform, kind, argument).empty())
            a.MsgBox(text, mb::Critical, title);
    };

    switch (Index) {
    case tool::VideoCard:
        WAVStop();
        // The modes screen gives the hub back (enabled and maximised) when it closes.
        load_screen(a, "frmChangeResolution").Show();
        SetEnabled(false);
        SetWindowState(WindowState::Minimized);
        UncheckSoundTests();
        ctl<MultiButton>("Sound", 3).SetValue(true);
        break;
    case tool::SystemProperties:
        WAVStop();
        start(DesktopTool::SystemProperties, " Sorry, Can not find Computer Specifications. ",
              "System Error");
        SetWindowState(WindowState::Minimized);
        break;
    case tool::SystemInfo:
        WAVStop();
        StartSysInfo();
        break;
    case tool::SoundProperties:
        WAVStop();
        start(DesktopTool::SoundSettings, " Sorry, Can not find Sound Specifications. ",
              "System Error");
        break;
    case tool::Help:
        WAVStop();
        close_sub_menus();
        ShowHelp(topic::kContents);
        break;
    case tool::Tutorial:
        close_sub_menus();
        ShowHelpWindow2(topic::kMonitorTutorial);
        WAVStop();
        break;
    case tool::Mail:
        WAVStop();
        SetWindowState(WindowState::Minimized);
        close_sub_menus();
        start(DesktopTool::MailOpener, " Sorry, Can not find your E-Mail program. ",
              "Mail Location Error", std::string("mailto:") + kSupportMail);
        break;
    case tool::About:
        WAVStop();
        load_screen(a, "frmAbout").Show();
        close_sub_menus();
        break;
    case tool::Calibration:
        WAVStop();
        close_sub_menus();
        AskCalibrationSource("");
        break;
    case tool::Sound:
        // Its sub-menu opens on hover; a click only toggles its own checked look.
        break;
    default:
        break;
    }
    UncheckSoundTests();
}

void frmMain::AskCalibrationSource(const std::string& text) {
    app().form<frmInputBox>().Ask(
        kCalibrationPrompt, kCalibrationTitle, text,
        [this](const std::string& typed) { OpenCalibrationSource(typed); });
}

void frmMain::OpenCalibrationSource(const std::string& text) {
    std::string why;
    try {
        const RemoteRequest request = parse_remote_source(text);
        why = GetRemoteOpener() ? GetRemoteOpener()(app(), request)
                                : "This copy of the program cannot show remote patches.";
    } catch (const CommandLineError& e) {
        why = e.what();
    }
    if (why.empty()) return;
    app().MsgBox(why, mb::Critical, kCalibrationTitle);
    AskCalibrationSource(text);
}

} // namespace vx
