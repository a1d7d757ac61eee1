// Starting straight into a screen, as --screen does: the screen is the first frame, with no
// splash and no welcome help; every way out of it leads to the main window; --panel off
// hides the options panel as Shift does; a second copy is refused as always.
#include "app/basMain.h"
#include "app/frmMain.h"
#include "app/program.h"
#include "app/screen_table.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"
#include "screen_fixture.h"
#include "test_main_fixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

namespace vx::test::start_screen {
namespace {

constexpr DisplayMode kMode{1024, 768, 32, 60};

// Notes the windows that come and every frame the full-screen window shows.
class RecordingPlatform : public HeadlessPlatform {
public:
    using HeadlessPlatform::HeadlessPlatform;

    WindowId create_window(const WindowSpec& spec) override {
        const WindowId id = HeadlessPlatform::create_window(spec);
        if (spec.fullscreen)
            fullscreen = id;
        else
            ++other_windows;
        return id;
    }
    void present(WindowId id, const Image& frame, const std::vector<Rect>& changed) override {
        HeadlessPlatform::present(id, frame, changed);
        if (id == fullscreen) frames.push_back(window(id)->frame);
    }

    WindowId fullscreen = kNoWindow;
    int other_windows = 0; // the splash, a dialog
    std::vector<Image> frames;
};

// The program started with a start screen, up to the first moment it waits for input.
struct Started {
    Started(std::string_view screen, bool panel, DisplayMode mode = kMode) : platform(mode) {
        register_program();
        row = find_screen_by_name_or_caption(screen);
        if (!row) throw std::out_of_range("no screen is called " + std::string(screen));
        Main({row, panel});
        app.run_for(0);
    }
    Form* screen() const { return row->loaded(app); }
    frmMain& main() { return app.form<frmMain>(); }
    int welcome_topics() const { return platform.help_requests_of(HelpRequest::Command::Context); }

    RecordingPlatform platform;
    Application app{platform};
    const ScreenRow* row = nullptr;
};

// The screen as the engineer reaches it from the main window, its panel hidden with Shift
// or not.
Image opened_from_main(std::string_view name, bool panel) {
    ScreenFixture f(kMode);
    f.open(name);
    if (!panel) f.key(key::Shift, shiftmask::Shift);
    return f.screen_image();
}

// The main window after a normal start, and the top of its status bar (whose clock panels
// follow the time).
struct MainReference {
    Image image;
    int bar_top = 0;
};
MainReference main_reference() {
    MainWindowFixture f(kMode);
    f.start();
    return {f.platform.screen(), f.main().StatusBar1.screen_bounds().y};
}

std::string first_difference_above(const Image& got, const Image& want, int rows) {
    if (got.width() != want.width() || got.height() != want.height()) return "the sizes differ";
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < got.width(); ++x)
            if (got.at(x, y) != want.at(x, y))
                return "at " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

TEST(StartScreen, TheScreenIsTheFirstFrameWithNoSplashAndNoWelcomeHelp) {
    const Image grid = opened_from_main("frmGeometry", true);
    Started s("Geometry", true);
    ASSERT_FALSE(s.platform.frames.empty());
    EXPECT_TRUE(s.platform.frames.front() == grid)
        << first_difference_above(s.platform.frames.front(), grid, grid.height());
    for (const Image& frame : s.platform.frames) EXPECT_TRUE(frame == grid);
    EXPECT_EQ(s.platform.other_windows, 0) << "a splash or another window came";
    EXPECT_EQ(s.welcome_topics(), 0);
    EXPECT_EQ(s.app.ActiveForm(), s.screen());
    // The main window is under it, as after a toolbar click, and the taskbar is covered.
    EXPECT_TRUE(s.main().Visible());
    EXPECT_EQ(s.platform.taskbar_calls(), (std::vector<bool>{true}));
}

TEST(StartScreen, PanelOffHidesThePanelAsShiftDoesFromTheFirstFrame) {
    const Image bare = opened_from_main("frmConvergence", false);
    const Image with_panel = opened_from_main("frmConvergence", true);
    Started s("Convergence", false);
    ASSERT_FALSE(s.platform.frames.empty());
    for (const Image& frame : s.platform.frames)
        EXPECT_TRUE(frame == bare) << first_difference_above(frame, bare, bare.height());
    // Shift brings the panel back, as on any screen.
    s.platform.key(key::Shift, shiftmask::Shift);
    s.app.run_for(0);
    EXPECT_TRUE(s.platform.screen() == with_panel);
}

TEST(StartScreen, PanelOffOnAScreenWithoutAPanelOpensItAsItIs) {
    Started s("frmPurity", false);
    EXPECT_EQ(s.app.ActiveForm(), s.screen());
    EXPECT_EQ(s.platform.screen().at(512, 384), RGB(255, 0, 0));
}

struct WayOut {
    const char* screen;
    const char* input; // "Escape", "Space" or "click"
};

void PrintTo(const WayOut& w, std::ostream* os) {
    *os << w.screen << " " << w.input;
}

class StartScreenWayOut : public ::testing::TestWithParam<WayOut> {};

// Each screen leaves in its own way (unloads, hides itself, shows the main window, hides on
// a whole click); every one lands on the main window, active and repainted.
TEST_P(StartScreenWayOut, LeadsToTheMainWindow) {
    const MainReference want = main_reference();
    Started s(GetParam().screen, true);
    ASSERT_NE(s.screen(), nullptr);
    const std::string input = GetParam().input;
    if (input == "click")
        s.platform.click(700, 600);
    else
        s.platform.key(input == "Escape" ? key::Escape : key::Space);
    s.app.run_for(0);
    EXPECT_EQ(s.app.ActiveForm(), &s.main());
    EXPECT_TRUE(s.main().Visible());
    EXPECT_TRUE(s.screen() == nullptr || !s.screen()->Visible());
    EXPECT_EQ(first_difference_above(s.platform.screen(), want.image, want.bar_top), "");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, StartScreenWayOut,
    ::testing::Values(WayOut{"Geometry", "Escape"}, WayOut{"Geometry", "Space"},
                      WayOut{"Geometry", "click"}, WayOut{"Convergence", "Escape"},
                      WayOut{"Moiré", "click"}, WayOut{"Regulation", "click"},
                      WayOut{"frmPurity", "Escape"}, WayOut{"frmPurity", "click"},
                      WayOut{"Vexilune", "Space"}),
    [](const auto& info) {
        std::string name = std::string(info.param.screen) + "_" + info.param.input;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// The ramp refuses a display under 24 bits as its toolbar button does; the engineer is
// left on the main window.
TEST(StartScreen, TheRampBelowTwentyFourBitsIsRefusedOverTheMainWindow) {
    Started s("Ramp", true, {1024, 768, 16, 60});
    ASSERT_EQ(s.platform.message_boxes().size(), 1u);
    EXPECT_EQ(s.platform.message_boxes()[0].title, "Screen Property Error");
    EXPECT_EQ(s.screen(), nullptr);
    EXPECT_EQ(s.app.ActiveForm(), &s.main());
}

// A second copy is refused exactly as without options, and opens nothing it was asked for.
TEST(StartScreen, ASecondCopyIsRefusedAndOpensNoScreen) {
    auto s = std::make_unique<RecordingPlatform>(kMode);
    s->set_other_instance_running(true);
    register_program();
    Application app(*s);
    const ScreenRow* row = find_screen_by_name_or_caption("Geometry");
    Main({row, false});
    app.run_for(0);
    ASSERT_EQ(s->message_boxes().size(), 1u);
    EXPECT_EQ(s->message_boxes()[0].text, "Vexilune is already running !");
    EXPECT_EQ(s->message_boxes()[0].title, "Critical Error");
    EXPECT_EQ(s->beeps(), 1);
    EXPECT_TRUE(app.ended());
    EXPECT_EQ(row->loaded(app), nullptr);
    EXPECT_TRUE(s->frames.empty()) << "something was shown full-screen";
    EXPECT_FALSE(app.form<frmMain>().Visible());
}

} // namespace
} // namespace vx::test::start_screen
