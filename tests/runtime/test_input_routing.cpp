// Keys and the pointer reach forms and controls as the classic runtime routes them.
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx::input_routing {
namespace {

// Feeds pointer and key events into the headless platform and compares the resulting handler
// calls, in order, with an expected list. The form and its controls append to this one log, which
// the fixture clears before showing the form. Platform calls supply the input and run_for(0) then
// delivers it, so a test reads the log only after that call. The form holds a panel with a second
// control inside it, which gives three possible receivers for a pointer position.
std::vector<std::string> g_log;

// A plain control that records what reaches it.
class Probe : public Control {
public:
    Probe(std::string name, bool focusable = true)
        : Control("Probe", std::move(name)), focusable_(focusable) {}
    bool can_focus() const override { return focusable_; }
    // Lets one probe be the parent of another, as the panel is for the inner control.
    bool is_container() const override { return true; }
    void on_mouse_move(int b, int, int x, int y) override {
        g_log.push_back(Name() + ".Move " + std::to_string(b) + " " + std::to_string(x) + "," +
                        std::to_string(y));
    }
    void on_mouse_down(int b, int, int x, int y) override {
        g_log.push_back(Name() + ".Down " + std::to_string(b) + " " + std::to_string(x) + "," +
                        std::to_string(y));
    }
    void on_mouse_up(int b, int, int, int) override {
        g_log.push_back(Name() + ".Up " + std::to_string(b));
    }
    void on_click() override { g_log.push_back(Name() + ".Click"); }
    void on_dbl_click() override { g_log.push_back(Name() + ".DblClick"); }
    void on_key_down(int k, int) override {
        g_log.push_back(Name() + ".KeyDown " + std::to_string(k));
    }
    void on_access_key() override { g_log.push_back(Name() + ".AccessKey"); }

private:
    bool focusable_;
};

class Screen : public Form {
public:
    // With pixel scale the form reports pointer positions in pixels. The inner control's bounds
    // are relative to the panel, so it covers 110,110 up to 160,130 on the form.
    explicit Screen(Application& a) : Form(a, "Screen") {
        SetWindowState(WindowState::Maximized);
        SetScaleMode(ScaleMode::Pixels);
        panel = &static_cast<Probe&>(add_control(std::make_unique<Probe>("panel")));
        panel->set_bounds({100, 100, 200, 100});
        inner = &static_cast<Probe&>(add_control(std::make_unique<Probe>("inner"), panel));
        inner->set_bounds({10, 10, 50, 20});
        // Given in lower case while the test sends 'G', so the match must ignore case.
        inner->SetAccessKeys("g");
    }
    void Form_KeyDown(int& k, int) override {
        g_log.push_back("Form.KeyDown " + std::to_string(k));
        // Zeroing the referenced key stops it from going on to the focused control.
        if (k == swallow) k = 0;
    }
    void Form_MouseMove(int, int, float x, float y) override {
        g_log.push_back("Form.Move " + std::to_string(static_cast<int>(x)) + "," +
                        std::to_string(static_cast<int>(y)));
    }
    void Form_Click() override { g_log.push_back("Form.Click"); }
    Probe* panel;
    Probe* inner;
    int swallow = -1;
};

class InputRouting : public ::testing::Test {
protected:
    void SetUp() override {
        // The log outlives each test, so entries from the previous one have to go first.
        g_log.clear();
        app.form<Screen>().Show();
    }
    Screen& screen() { return app.form<Screen>(); }
    HeadlessPlatform platform;
    Application app{platform};
};

// 115,112 lies in the inner control, whose origin is 110,110, giving 5,2. 150,150 is below the
// inner control but inside the panel at 100,100, giving 50,50. 5,6 is outside both and goes to the
// form.
TEST_F(InputRouting, PointerGoesToTheInnermostControlInItsOwnPixels) {
    platform.move_mouse(115, 112);
    platform.move_mouse(150, 150);
    platform.move_mouse(5, 6);
    app.run_for(0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"inner.Move 0 5,2", "panel.Move 0 50,50",
                                               "Form.Move 5,6"}));
}

// The window is 1024 x 768 pixels and the scale 2000 x 2000, so 512 * 2000 / 1024 and 384 * 2000 /
// 768 both give 1000.
TEST_F(InputRouting, FormCoordinatesFollowItsUserScale) {
    screen().SetScaleWidth(2000);
    screen().SetScaleHeight(2000);
    platform.move_mouse(512, 384); // the middle of 1024 x 768
    app.run_for(0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Form.Move 1000,1000"}));
}

TEST_F(InputRouting, ClickNeedsPressAndReleaseOverTheSameControl) {
    platform.click(120, 115);
    app.run_for(0);
    // A click at a new place first produces a move, then down, up and click. The move reports
    // button 0 because nothing is held yet.
    EXPECT_EQ(g_log, (std::vector<std::string>{"inner.Move 0 10,5", "inner.Down 1 10,5",
                                               "inner.Up 1", "inner.Click"}));
    // Drops the first click, so that the count below covers the second gesture alone.
    g_log.clear();
    // Pressed on the control, released on the background: the control keeps the pointer
    // (capture) and no click follows.
    platform.move_mouse(120, 115);
    platform.press_mouse();
    platform.move_mouse(500, 500);
    platform.release_mouse();
    app.run_for(0);
    EXPECT_EQ(g_log.back(), "inner.Up 1");
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "inner.Click"), 0);
}

TEST_F(InputRouting, DoubleClickGivesClickThenDblClick) {
    platform.double_click(120, 115);
    app.run_for(0);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "inner.Click"), 1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "inner.DblClick"), 1);
    // The second press arrives as DblClick and not as another Down.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "inner.Down 1 10,5"), 1);
}

TEST_F(InputRouting, RightButtonGivesNoClick) {
    // This point is outside the panel, which ends at 300,200, so the form itself is under the
    // pointer.
    platform.move_mouse(500, 500);
    platform.press_mouse(mouse::Right);
    platform.release_mouse(mouse::Right);
    app.run_for(0);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Form.Click"), 0);
}

// The pointer is over the inner control, which is itself still enabled. The empty log shows that a
// disabled parent blocks its children and that the event does not fall through to the form.
TEST_F(InputRouting, DisabledContainerSwallowsThePointer) {
    screen().panel->SetEnabled(false);
    platform.click(120, 115);
    app.run_for(0);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(InputRouting, KeyPreviewSeesKeysFirstAndCanSwallowThem) {
    screen().KeyPreview = true;
    screen().set_focus(screen().inner);
    screen().swallow = key::Escape;
    platform.key(key::F2);
    platform.key(key::Escape);
    app.run_for(0);
    // F2 is 113 and goes to both; Escape is 27 and ends at the form because the handler zeroed it.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Form.KeyDown 113", "inner.KeyDown 113",
                                               "Form.KeyDown 27"}));
}

TEST_F(InputRouting, WithoutKeyPreviewTheFocusedControlAloneGetsTheKey) {
    screen().set_focus(screen().inner);
    platform.key(key::F2);
    app.run_for(0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"inner.KeyDown 113"}));
}

TEST_F(InputRouting, AltAndTheAccessKeyReachTheControl) {
    platform.key('G', shiftmask::Alt);
    platform.key('G');
    app.run_for(0);
    // With Alt the key becomes an access key and produces no KeyDown. Without Alt it is an
    // ordinary key, 71, and reaches the form even though KeyPreview was not turned on here.
    EXPECT_EQ(g_log, (std::vector<std::string>{"inner.AccessKey", "Form.KeyDown 71"}));
}

// The nested control and its container share one tab order. The indexes reverse the order of
// creation, so a walk by creation order would fail here, and the third Tab wraps from the last
// index to the first.
TEST_F(InputRouting, TabMovesTheFocusInTabOrder) {
    screen().panel->TabIndex = 1;
    screen().inner->TabIndex = 0;
    app.SendKeys("{TAB}");
    EXPECT_EQ(screen().focused_control(), screen().inner);
    app.SendKeys("{TAB}");
    EXPECT_EQ(screen().focused_control(), screen().panel);
    app.SendKeys("{TAB}");
    EXPECT_EQ(screen().focused_control(), screen().inner);
}

} // namespace
} // namespace vx::input_routing
