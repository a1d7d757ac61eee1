// The video card modes screen on a real X server: Tools / Help, then "Video Card
// Properties" shows the server's modes with the one in use highlighted (exactly as the
// headless rendering shows it), Cancel brings the main window back; "System Info" on a
// machine without a system information tool shows its message; the exit button starts the
// desktop's display settings and ends the program.
#include "app/frmMain.h"
#include "app/program.h"
#include "harness/e2e_session.h"
#include "harness/window_manager.h"
#include "main_window_helpers.h"
#include "modes_reference.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"
#include "screen_compare.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vx::e2e::modes {
namespace {

constexpr int kW = 1024, kH = 768;
constexpr uint32_t kNavy = 0x000080;

class ModesE2e : public ::testing::Test {
protected:
    void SetUp() override {
        ref_ = render_modes_reference(kW, kH);
        ASSERT_FALSE(ref_.rgb.empty()) << "the modes screen did not open headless";
        tools_ =
            std::filesystem::temp_directory_path() / ("vx-modes-e2e-" + std::to_string(getpid()));
        std::filesystem::create_directories(tools_);
    }
    void TearDown() override { std::filesystem::remove_all(tools_); }

    // The program with only the tools folder (and the system's basic commands) on its path;
    // under openbox when asked, where minimising really minimises.
    void start(WindowManager wm = WindowManager::None, int depth = 24) {
        ASSERT_EQ(session_.start_display({kW, kH, depth}), "");
        ASSERT_EQ(start_window_manager(session_, wm, window_manager_), "");
        ASSERT_EQ(session_.start_program({VX_PROGRAM}, {{"PATH", tools_.string() + ":/bin"}}), "");
        ASSERT_TRUE(main_window_alone(session_, kW, kH)) << session_.program_stderr();
    }
    void click_at(Point p) {
        session_.x().move_pointer(p.x, p.y);
        session_.x().click(1);
    }
    void open_tools_entry(Point entry) {
        session_.x().move_pointer(ref_.tools.x, ref_.tools.y);
        std::this_thread::sleep_for(200ms);
        session_.x().move_pointer(entry.x, entry.y);
        std::this_thread::sleep_for(200ms);
        session_.x().click(1);
    }
    // The first pixel of the modes screen's frame that differs from the rendering.
    std::string first_difference(const Screenshot& s) const {
        return e2e::first_difference(
            s, [&](int x, int y) { return ref_.at(x, y); }, ref_.outer);
    }
    bool modes_shown(const Screenshot& s) const {
        return s.at(5, 5) == kNavy && first_difference(s).empty();
    }
    // A tool that writes its arguments to a file beside it.
    std::filesystem::path fake_tool(const std::string& name) {
        const auto file = tools_ / name;
        std::ofstream(file) << "#!/bin/sh\necho \"$@\" > \"$0.ran\"\n";
        chmod(file.c_str(), 0755);
        return file.string() + ".ran";
    }

    ModesReference ref_;
    std::filesystem::path tools_;
    E2eSession session_;
    ChildProcess window_manager_; // ended before the session's server goes
};

class ModesE2eWindowManager : public ModesE2e,
                              public ::testing::WithParamInterface<WindowManager> {};

TEST_P(ModesE2eWindowManager, VideoCardPropertiesShowsTheModesAndCancelReturns) {
    ASSERT_NO_FATAL_FAILURE(start(GetParam()));
    open_tools_entry(ref_.video_card);
    const Screenshot shot =
        session_.wait_for_screen([&](const Screenshot& s) { return modes_shown(s); });
    session_.save(shot, "modes");
    ASSERT_EQ(first_difference(shot), "");
    EXPECT_EQ(shot.at(5, 5), kNavy);

    click_at(ref_.cancel);
    const Screenshot back =
        session_.wait_for_screen([&](const Screenshot& s) { return s.at(5, 5) != kNavy; });
    session_.save(back, "cancel");
    EXPECT_NE(back.at(5, 5), kNavy);
    EXPECT_NE(back.at(ref_.outer.x + 5, ref_.outer.y + 5),
              ref_.at(ref_.outer.x + 5, ref_.outer.y + 5));
    EXPECT_TRUE(session_.program().running());
}

INSTANTIATE_TEST_SUITE_P(Desktops, ModesE2eWindowManager,
                         ::testing::Values(WindowManager::None, WindowManager::Openbox),
                         [](const auto& info) { return name_of(info.param); });

// On a 16-bit screen the status bar and the list read the depth by the same rule: the mode in
// use is found, so no error box comes up.
TEST_F(ModesE2e, SixteenBitScreenFindsTheModeInUse) {
    ASSERT_NO_FATAL_FAILURE(start(WindowManager::None, 16));
    open_tools_entry(ref_.video_card);
    const Screenshot shot = session_.wait_for_screen([](const Screenshot& s) {
        const uint32_t p = s.at(5, 5);
        return (p & 0xFFFF00) == 0 && (p & 0xFF) >= 0x78; // navy, as near as 16 bits come
    });
    session_.save(shot, "modes-16bit");
    ASSERT_EQ(shot.at(5, 5) & 0xFFFF00, 0u);
    EXPECT_FALSE(wait_other_window(session_, kW, kH, true, 2s)) << "an error box came up";
}

TEST_F(ModesE2e, SystemInfoWithoutAToolShowsItsMessage) {
    for (const char* tool : {"hardinfo2", "hardinfo", "kinfocenter", "gnome-system-monitor",
                             "mate-system-monitor", "xfce4-about"})
        if (access((std::string("/bin/") + tool).c_str(), X_OK) == 0)
            GTEST_SKIP() << tool << " is installed here";
    ASSERT_NO_FATAL_FAILURE(start());
    open_tools_entry(ref_.system_info);
    ASSERT_TRUE(wait_other_window(session_, kW, kH, true, 10s)) << "no message box";
    const Screenshot shot = session_.x().screenshot();
    session_.save(shot, "system-info-box");
    for (const TopWindow& w : session_.x().top_windows())
        if (!covers_screen(w, kW, kH) && w.width > 1 && w.height > 1) {
            EXPECT_EQ(w.name, "Vexilune");
            session_.x().focus(w.id);
            session_.x().key("Return");
        }
    EXPECT_TRUE(wait_other_window(session_, kW, kH, false, 10s)) << "the box stayed";
    EXPECT_TRUE(session_.program().running());
}

TEST_F(ModesE2e, ExitStartsTheDisplaySettingsAndEndsTheProgram) {
    const auto ran = fake_tool("gnome-control-center");
    ASSERT_NO_FATAL_FAILURE(start());
    open_tools_entry(ref_.video_card);
    session_.wait_for_screen([&](const Screenshot& s) { return modes_shown(s); });
    click_at(ref_.exit);
    const auto status = session_.program().wait_for_exit(10s);
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
    for (int i = 0; i < 100 && !std::filesystem::exists(ran); ++i)
        std::this_thread::sleep_for(50ms);
    std::ifstream in(ran);
    std::string args;
    std::getline(in, args);
    EXPECT_EQ(args, "display");
}

} // namespace
} // namespace vx::e2e::modes
