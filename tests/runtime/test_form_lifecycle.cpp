// Forms as a user meets them: loading on first reference, the order of events when shown,
// activation between forms, unloading to design defaults.
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"
#include "runtime/layout.h"
#include "runtime/timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

std::vector<std::string> g_log;

class Recording : public Form {
public:
    Recording(Application& app, std::string name, bool auto_redraw) : Form(app, std::move(name)) {
        SetAutoRedraw(auto_redraw);
        SetWindowState(WindowState::Maximized);
    }
    void Form_Load() override { g_log.push_back(Name() + ".Load"); }
    void Form_Activate() override { g_log.push_back(Name() + ".Activate"); }
    void Form_Deactivate() override { g_log.push_back(Name() + ".Deactivate"); }
    void Form_Paint() override { g_log.push_back(Name() + ".Paint"); }
    void Form_Unload(int&) override { g_log.push_back(Name() + ".Unload"); }
    int counter = 0; // state that must not survive an unload
};

struct Hub : Recording {
    explicit Hub(Application& a) : Recording(a, "Hub", true) {}
};
struct Pattern : Recording {
    explicit Pattern(Application& a) : Recording(a, "Pattern", false) {}
};
struct Other : Recording {
    explicit Other(Application& a) : Recording(a, "Other", false) {}
};

class FormLifecycle : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    HeadlessPlatform platform;
    Application app{platform};
};

TEST_F(FormLifecycle, ShowingRaisesLoadActivateThenPaintUnlessAutoRedraw) {
    app.form<Hub>().Show();
    app.form<Pattern>().Show();
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"Hub.Load", "Hub.Activate", "Pattern.Load",
                                        "Hub.Deactivate", "Pattern.Activate", "Pattern.Paint"}));
}

TEST_F(FormLifecycle, ReferenceLoadsOnceAndUnloadStartsAfreshFromDefaults) {
    app.form<Pattern>().counter = 7;
    EXPECT_EQ(app.form<Pattern>().counter, 7);
    EXPECT_EQ(app.FormsCount(), 1);
    app.unload(app.form<Pattern>());
    EXPECT_FALSE(app.is_loaded<Pattern>());
    EXPECT_EQ(app.FormsCount(), 0);
    EXPECT_EQ(app.form<Pattern>().counter, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Pattern.Load", "Pattern.Unload", "Pattern.Load"}));
}

TEST_F(FormLifecycle, UnloadRaisesNoDeactivateAndActivatesWhatIsBelow) {
    app.form<Hub>().Show();
    app.form<Pattern>().Show();
    g_log.clear();
    app.unload(app.form<Pattern>());
    EXPECT_EQ(g_log, (std::vector<std::string>{"Pattern.Unload", "Hub.Activate"}));
    EXPECT_EQ(app.ActiveForm(), &app.form<Hub>());
}

TEST_F(FormLifecycle, HidingActivatesTheFormBelowAndRepaintsFormsWithoutImage) {
    app.form<Other>().Show();
    app.form<Pattern>().Show();
    g_log.clear();
    app.form<Pattern>().Hide();
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"Pattern.Deactivate", "Other.Activate", "Other.Paint"}));
    EXPECT_TRUE(app.is_loaded<Pattern>());
}

TEST_F(FormLifecycle, AnotherProgramTakingTheFocusIsNoDeactivation) {
    app.form<Hub>().Show();
    g_log.clear();
    platform.push({.kind = EventKind::FocusLost, .window = platform.main_window()});
    platform.push({.kind = EventKind::FocusGained, .window = platform.main_window()});
    app.run_for(10);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(FormLifecycle, FormsCollectionKeepsLoadOrder) {
    app.form<Hub>();
    app.form<Pattern>();
    app.form<Other>();
    app.unload(app.form<Pattern>());
    ASSERT_EQ(app.FormsCount(), 2);
    EXPECT_EQ(app.FormsItem(0).Name(), "Hub");
    EXPECT_EQ(app.FormsItem(1).Name(), "Other");
}

// A screen that unloads itself from its own handlers must not crash the runtime.
struct SelfUnloading : Form {
    explicit SelfUnloading(Application& a) : Form(a, "SelfUnloading") {
        SetWindowState(WindowState::Maximized);
        auto t = std::make_unique<vx::Timer>("tmr");
        t->SetInterval(100);
        timer = &static_cast<vx::Timer&>(add_control(std::move(t)));
        timer->Tick = [this] {
            ++ticks;
            app().unload(*this);
        };
    }
    void Form_KeyDown(int&, int) override { app().unload(*this); }
    void Form_Click() override { app().unload(*this); }
    vx::Timer* timer;
    static inline int ticks = 0;
};

TEST_F(FormLifecycle, HandlersMayUnloadTheirOwnForm) {
    app.form<Hub>().Show();
    app.form<SelfUnloading>().Show();
    SelfUnloading::ticks = 0;
    app.run_for(250);
    EXPECT_EQ(SelfUnloading::ticks, 1); // its timer died with it
    EXPECT_FALSE(app.is_loaded<SelfUnloading>());

    app.form<SelfUnloading>().Show();
    platform.key(key::Escape);
    app.run_for(0);
    EXPECT_FALSE(app.is_loaded<SelfUnloading>());

    app.form<SelfUnloading>().Show();
    platform.click(10, 10);
    app.run_for(0);
    EXPECT_FALSE(app.is_loaded<SelfUnloading>());
    EXPECT_EQ(app.ActiveForm(), &app.form<Hub>());
}

} // namespace
} // namespace vx
