// Every full-screen form shares the one full-screen window: a form that minimises itself
// under another one leaves that one on the screen; the window is minimised only when every
// form shown in it is.
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"

#include <gtest/gtest.h>

namespace vx::shared_window_state {
namespace {

struct Lower : Form {
    explicit Lower(Application& a) : Form(a, "Lower") { SetWindowState(WindowState::Maximized); }
};
struct Upper : Form {
    explicit Upper(Application& a) : Form(a, "Upper") { SetWindowState(WindowState::Maximized); }
};

class SharedWindowState : public ::testing::Test {
protected:
    WindowState host_state() { return platform.window(platform.main_window())->state; }
    HeadlessPlatform platform;
    Application app{platform};
};

TEST_F(SharedWindowState, MinimisingTheLowerFormKeepsTheUpperOneShown) {
    Lower& lower = app.form<Lower>();
    lower.Show();
    app.form<Upper>().Show();
    app.run_for(0);
    lower.SetWindowState(WindowState::Minimized);
    app.run_for(0);
    EXPECT_NE(host_state(), WindowState::Minimized);
    EXPECT_EQ(app.ActiveForm(), &app.form<Upper>());

    app.form<Upper>().SetWindowState(WindowState::Minimized);
    app.run_for(0);
    EXPECT_EQ(host_state(), WindowState::Minimized);

    // The upper form going away and the lower one restored bring the window back.
    app.unload(app.form<Upper>());
    lower.SetWindowState(WindowState::Maximized);
    app.run_for(0);
    EXPECT_EQ(host_state(), WindowState::Maximized);
}

TEST_F(SharedWindowState, AFormAloneMinimisesTheWindow) {
    Lower& lower = app.form<Lower>();
    lower.Show();
    lower.SetWindowState(WindowState::Minimized);
    app.run_for(0);
    EXPECT_EQ(host_state(), WindowState::Minimized);
}

} // namespace
} // namespace vx::shared_window_state
