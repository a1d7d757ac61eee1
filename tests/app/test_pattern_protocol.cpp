// The keys, clicks and activation rules every pattern screen follows, driven as an engineer
// drives them, on the geometry screen.
#include "app/frmMain.h"
#include "app/program.h"
#include "patterns/frmGeometry.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

class PatternProtocol : public ::testing::Test {
protected:
    void SetUp() override {
        register_program();
        app.form<frmMain>().Show();
        app.run_for(0);
        platform.key(key::F2);
        app.run_for(0);
    }
    bool geometry_open() const { return app.is_loaded<frmGeometry>(); }
    frmGeometry& geometry() { return app.form<frmGeometry>(); }
    void click_control(Control& c) {
        Rect r = c.screen_bounds();
        platform.click(r.x + r.width / 2, r.y + r.height / 2);
        app.run_for(0);
    }
    int help_quits() const {
        int n = 0;
        for (const HelpRequest& r : platform.help_requests())
            n += r.command == HelpRequest::Command::Quit;
        return n;
    }
    HeadlessPlatform platform{{1024, 768, 32, 60}};
    Application app{platform};
};

TEST_F(PatternProtocol, F2FromTheMainWindowOpensTheGridWithItsPanelCentred) {
    ASSERT_TRUE(geometry_open());
    EXPECT_EQ(app.ActiveForm(), &geometry());
    const Rect panel = geometry().fraCol.form_bounds();
    EXPECT_EQ(panel.width, 365);
    EXPECT_EQ(panel.height, 170);
    EXPECT_EQ(panel.x, 330); // 329.5 pixels, rounded half to even
    EXPECT_EQ(panel.y, 299);
}

TEST_F(PatternProtocol, ShiftTogglesThePanelAndNeverReachesTheOptions) {
    geometry().set_focus(&geometry().ctl<MultiButton>("optColour", 1));
    platform.key(key::Shift, shiftmask::Shift);
    app.run_for(0);
    EXPECT_FALSE(geometry().fraCol.Visible());
    platform.key(key::Shift, shiftmask::Shift);
    app.run_for(0);
    EXPECT_TRUE(geometry().fraCol.Visible());
    EXPECT_TRUE(geometry().ctl<MultiButton>("optColour", 0).Value());
}

TEST_F(PatternProtocol, ItsOwnFunctionKeyDoesNothing) {
    click_control(geometry().ctl<MultiButton>("optLineWidth", 2));
    platform.key(key::F2);
    app.run_for(0);
    ASSERT_TRUE(geometry_open());
    EXPECT_EQ(geometry().DrawWidth(), 3); // not reloaded
}

TEST_F(PatternProtocol, EscapeAndSpaceUnloadDirectlyAndLeaveHelpOpen) {
    for (int k : {key::Escape, key::Space}) {
        if (!geometry_open()) {
            platform.key(key::F2);
            app.run_for(0);
        }
        const int quits = help_quits();
        platform.key(k);
        app.run_for(0);
        EXPECT_FALSE(geometry_open());
        EXPECT_EQ(app.ActiveForm(), &app.form<frmMain>());
        EXPECT_EQ(help_quits(), quits) << k;
    }
}

TEST_F(PatternProtocol, LeftClickReturnsToTheMenuClosingHelpRightClickDoesNothing) {
    platform.move_mouse(5, 5);
    platform.press_mouse(mouse::Right);
    platform.release_mouse(mouse::Right);
    app.run_for(0);
    ASSERT_TRUE(geometry_open());

    const int quits = help_quits();
    platform.click(5, 5);
    app.run_for(0);
    EXPECT_FALSE(geometry_open());
    EXPECT_EQ(app.ActiveForm(), &app.form<frmMain>());
    EXPECT_EQ(help_quits(), quits + 1);
}

TEST_F(PatternProtocol, ClearHidesThePanelUntilShiftOrTheNextOpening) {
    click_control(geometry().ctl<MultiButton>("cmdClear"));
    EXPECT_FALSE(geometry().fraCol.Visible());
    platform.key(key::Shift, shiftmask::Shift);
    app.run_for(0);
    EXPECT_TRUE(geometry().fraCol.Visible());

    click_control(geometry().ctl<MultiButton>("cmdClear"));
    platform.key(key::Escape);
    platform.key(key::F2);
    app.run_for(0);
    EXPECT_TRUE(geometry().fraCol.Visible());
}

TEST_F(PatternProtocol, HelpButtonOpensTheGeometryTopicAndTheScreenStays) {
    click_control(geometry().ctl<MultiButton>("cmdHelp"));
    ASSERT_FALSE(platform.help_requests().empty());
    const HelpRequest& r = platform.help_requests().back();
    EXPECT_EQ(r.command, HelpRequest::Command::Context);
    EXPECT_EQ(r.context, 1840);
    EXPECT_EQ(r.window, "");
    EXPECT_TRUE(geometry_open());
}

TEST_F(PatternProtocol, F1DoesNothingOnTheGeometryScreen) {
    const size_t before = platform.help_requests().size();
    platform.key(key::F1);
    app.run_for(0);
    EXPECT_EQ(platform.help_requests().size(), before);
}

} // namespace
} // namespace vx
