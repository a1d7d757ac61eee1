#pragma once
// Shared by the main-window tests: the program started as a user starts it, on the headless
// platform, and small helpers that point, click and read the status bar the way a user does.
#include "app/basMain.h"
#include "app/frmMain.h"
#include "app/program.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"

#include <gtest/gtest.h>

#include <string>

namespace vx::test {

class MainWindowFixture {
public:
    explicit MainWindowFixture(DisplayMode mode = {1024, 768, 32, 60}) : platform(mode) {
        register_program();
    }

    // Main, the splash and its progress bar, up to the main window waiting for input.
    void start() {
        loaded_at = platform.ticks_ms();
        Main();
        app.run_for(0);
    }
    frmMain& main() { return app.form<frmMain>(); }

    // The pointer onto the control (its centre unless told otherwise), as a user moves it.
    void point_at(const Control& c) {
        const Rect r = c.screen_bounds();
        point_at_screen(r.x + r.width / 2, r.y + r.height / 2);
    }
    void point_at_screen(int x, int y) {
        platform.move_mouse(x, y);
        app.run_for(0);
    }
    void click(const Control& c) {
        const Rect r = c.screen_bounds();
        platform.click(r.x + r.width / 2, r.y + r.height / 2);
        app.run_for(0);
    }
    // Runs until n ticks of the one-second run-time clock have come since the main window
    // loaded.
    void run_to_tick(int n) {
        const uint64_t when = loaded_at + static_cast<uint64_t>(n) * 1000;
        app.run_for(static_cast<int>(when - platform.ticks_ms()));
    }

    // The tools sub-menu's entry clicked as a user reaches it: rest on "  Tools / Help",
    // move onto the entry, click.
    void click_tool(int index) {
        point_at(cmd(12));
        point_at(tool(index));
        click(tool(index));
    }
    std::string panel(int i) { return main().StatusBar1.Panels(i).Text(); }
    MultiButton& cmd(int i) { return main().ctl<MultiButton>("cmd", i); }
    MultiButton& tool(int i) { return main().ctl<MultiButton>("tool", i); }
    int help_quits() const { return platform.help_requests_of(HelpRequest::Command::Quit); }

    HeadlessPlatform platform;
    Application app{platform};
    uint64_t loaded_at = 0;
};

// A test of the started program at 1024 x 768.
class MainWindowTest : public ::testing::Test, public MainWindowFixture {
protected:
    void SetUp() override { start(); }
};

} // namespace vx::test
