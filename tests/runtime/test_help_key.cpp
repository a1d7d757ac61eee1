// F1 opens the active window's help topic through the runtime, after the window's own key
// handlers, unless a KeyPreview handler swallows the key; a window with context 0 has none.
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"

#include <gtest/gtest.h>

namespace vx::help_key {
namespace {

// Drives F1 through a real Application on the headless platform and reads back which help requests
// came out. The form and its focused control write each key into one shared log, so the tests can
// check who saw a key and in what order. The form's entries also carry the number of help requests
// made so far, which shows whether help opened before or after the handler ran. The fixture sets a
// help file, shows the form with a given context and pumps events after each key.
class Probe : public Control {
public:
    explicit Probe(std::vector<std::string>& log) : Control("Probe", "probe"), log_(log) {}
    bool can_focus() const override { return true; }
    void on_key_down(int key, int) override { log_.push_back("control " + std::to_string(key)); }

private:
    // Refers to the form's own vector, so control and form entries fall into one sequence and
    // their order can be compared.
    std::vector<std::string>& log_;
};

class Screen : public Form {
public:
    explicit Screen(Application& a) : Form(a, "Screen") {
        SetWindowState(WindowState::Maximized);
        focus_probe = &static_cast<Probe&>(add_control(std::make_unique<Probe>(log)));
        focus_probe->set_bounds({10, 10, 50, 20});
    }
    void Form_Load() override { set_focus(focus_probe); }
    void Form_KeyDown(int& key, int) override {
        // What the viewer had been asked when the form saw the key.
        log.push_back("form " + std::to_string(key) + " after " +
                      std::to_string(
                          static_cast<HeadlessPlatform&>(app().platform()).help_requests().size()));
        // The key arrives by reference, and setting it to 0 is how the handler swallows it. The
        // log entry is written first, so a swallowed key is still recorded.
        if (key == swallow) key = 0;
    }
    std::vector<std::string> log;
    Probe* focus_probe = nullptr;
    // No key pressed in these tests has the code -1, so by default nothing is swallowed.
    int swallow = -1;
};

class Other : public Form {
public:
    explicit Other(Application& a) : Form(a, "Other") { SetWindowState(WindowState::Maximized); }
};

class HelpKeyTest : public ::testing::Test {
protected:
    void SetUp() override { app_.HelpFile = "/opt/vexilune/VexiluneHelp.HLP"; }
    // form<Screen>() hands back the same form on later calls, so a test can change the returned
    // reference or ask for the form again and still reach the one on screen.
    Screen& show(int context, bool preview) {
        Screen& s = app_.form<Screen>();
        s.HelpContextID = context;
        s.KeyPreview = preview;
        s.Show();
        return s;
    }
    void press(int key) {
        platform_.key(key);
        // The key takes effect while events are pumped, so the checks after press() see its final
        // outcome.
        app_.DoEvents();
    }

    // Declared before the application, which is constructed from it and must be destroyed first.
    HeadlessPlatform platform_;
    Application app_{platform_};
};

TEST_F(HelpKeyTest, F1OpensTheWindowsContextAfterItsKeyDown) {
    Screen& s = show(1840, true);
    press(key::F1);
    HelpRequest want;
    want.file = "/opt/vexilune/VexiluneHelp.HLP";
    want.context = 1840;
    want.owner = s.hWnd();
    ASSERT_EQ(platform_.help_requests(), std::vector<HelpRequest>{want});
    ASSERT_FALSE(s.log.empty());
    // 112 is the code of F1, and the 0 says no help request existed yet when the form's handler
    // ran.
    EXPECT_EQ(s.log[0], "form 112 after 0") << "the form sees F1 before help opens";
    EXPECT_EQ(s.log[1], "control 112") << "and so does the focused control";
}

// Each step leaves one reason for F1 to be ignored and removes the previous one; the last has
// context and file in place but presses another key. The request list is never cleared, so it must
// stay empty throughout.
TEST_F(HelpKeyTest, NoRequestWithoutAContextAFileOrWhenSwallowed) {
    Screen& s = show(0, true);
    press(key::F1);
    EXPECT_TRUE(platform_.help_requests().empty()) << "context 0: F1 does nothing";

    s.HelpContextID = 1990;
    s.swallow = key::F1;
    press(key::F1);
    EXPECT_TRUE(platform_.help_requests().empty()) << "a KeyPreview handler swallowed F1";

    s.swallow = -1;
    app_.HelpFile.clear();
    press(key::F1);
    EXPECT_TRUE(platform_.help_requests().empty()) << "no help file set";

    app_.HelpFile = "/h.HLP";
    press(key::F2);
    EXPECT_TRUE(platform_.help_requests().empty()) << "only F1 asks for help";
}

TEST_F(HelpKeyTest, WithoutKeyPreviewTheFocusedControlHasTheKeyFirst) {
    Screen& s = show(1940, false);
    press(key::F1);
    // The whole log is compared, so this also proves that the form's handler did not run.
    EXPECT_EQ(s.log, std::vector<std::string>{"control 112"});
    ASSERT_EQ(platform_.help_requests().size(), 1u);
    EXPECT_EQ(platform_.help_requests()[0].context, 1940);
}

TEST_F(HelpKeyTest, OnlyTheActiveWindowsContextCounts) {
    show(1900, true);
    app_.form<Other>().Show(); // active now, context 0
    press(key::F1);
    EXPECT_TRUE(platform_.help_requests().empty());
    // Showing the first form again makes it the active one with its context of 1900 intact.
    app_.form<Screen>().Show();
    press(key::F1);
    ASSERT_EQ(platform_.help_requests().size(), 1u);
    EXPECT_EQ(platform_.help_requests()[0].context, 1900);
}

} // namespace
} // namespace vx::help_key
