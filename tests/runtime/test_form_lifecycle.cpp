// Forms as a user meets them: loading on first reference, the order of events when shown,
// activation between forms, unloading to design defaults.
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"
#include "runtime/layout.h"
#include "runtime/timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vx::form_lifecycle {
namespace {

// Shared by all the forms, because the application creates them and they may be gone when a test
// reads what they logged. SetUp clears it for each test.
std::vector<std::string> g_log;

class Recording : public Form {
public:
    // With AutoRedraw a form keeps its own image and needs no Paint to restore it, so this flag
    // decides whether ".Paint" turns up in the log.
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

// The application keeps one form for each type, so every form in play at the same time needs a
// type of its own.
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
    // Must stay before app, which is built on it: members are destroyed in reverse order, so the
    // application goes first.
    HeadlessPlatform platform;
    Application app{platform};
};

TEST_F(FormLifecycle, ShowingRaisesLoadActivateThenPaintUnlessAutoRedraw) {
    app.form<Hub>().Show();
    app.form<Pattern>().Show();
    // Pattern loads while Hub is still active, since form<Pattern>() runs before Show() moves the
    // activation. Hub has AutoRedraw and so logs no Paint.
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"Hub.Load", "Hub.Activate", "Pattern.Load",
                                        "Hub.Deactivate", "Pattern.Activate", "Pattern.Paint"}));
}

TEST_F(FormLifecycle, ReferenceLoadsOnceAndUnloadStartsAfreshFromDefaults) {
    // The form is never shown here, so the log holds loads and unloads but no activation.
    app.form<Pattern>().counter = 7;
    EXPECT_EQ(app.form<Pattern>().counter, 7);
    EXPECT_EQ(app.FormsCount(), 1);
    app.unload(app.form<Pattern>());
    EXPECT_FALSE(app.is_loaded<Pattern>());
    EXPECT_EQ(app.FormsCount(), 0);
    // This reference builds a new Pattern, which is why its counter is 0 and the log ends with a
    // second Load.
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
    // Unlike an unload, hiding does raise Deactivate, and the form stays loaded.
    app.form<Pattern>().Hide();
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"Pattern.Deactivate", "Other.Activate", "Other.Paint"}));
    EXPECT_TRUE(app.is_loaded<Pattern>());
}

TEST_F(FormLifecycle, AnotherProgramTakingTheFocusIsNoDeactivation) {
    app.form<Hub>().Show();
    g_log.clear();
    // These events concern the program's window as a whole. Activation is between the program's
    // own forms, so Hub stays the active one.
    platform.push({.kind = EventKind::FocusLost, .window = platform.main_window()});
    platform.push({.kind = EventKind::FocusGained, .window = platform.main_window()});
    app.run_for(10);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(FormLifecycle, FormsCollectionKeepsLoadOrder) {
    // A reference is enough to load a form; none of the three is shown.
    app.form<Hub>();
    app.form<Pattern>();
    app.form<Other>();
    app.unload(app.form<Pattern>());
    ASSERT_EQ(app.FormsCount(), 2);
    // The collection counts from 0, and the forms after a gap move up: Other goes from 2 to 1.
    EXPECT_EQ(app.FormsItem(0).Name(), "Hub");
    EXPECT_EQ(app.FormsItem(1).Name(), "Other");
}

// A screen that unloads itself from its own handlers must not crash the runtime.
struct SelfUnloading : Form {
    explicit SelfUnloading(Application& a) : Form(a, "SelfUnloading") {
        SetWindowState(WindowState::Maximized);
        auto t = std::make_unique<vx::Timer>("tmr");
        t->SetInterval(100);
        // The form takes over the timer, and the pointer kept here only refers to it.
        timer = &static_cast<vx::Timer&>(add_control(std::move(t)));
        // The handler belongs to a timer that belongs to the form, so the unload asks to destroy
        // the very code that is running. The form must last until the handler has returned.
        timer->Tick = [this] {
            ++ticks;
            app().unload(*this);
        };
    }
    void Form_KeyDown(int&, int) override { app().unload(*this); }
    void Form_Click() override { app().unload(*this); }
    vx::Timer* timer;
    // Static, because the test reads it after the form is gone; it has to be reset by hand before
    // use.
    static inline int ticks = 0;
};

TEST_F(FormLifecycle, HandlersMayUnloadTheirOwnForm) {
    app.form<Hub>().Show();
    app.form<SelfUnloading>().Show();
    SelfUnloading::ticks = 0;
    // In 250 ms a timer of 100 ms would fire twice, so a count of 1 shows that the unload stopped
    // it.
    app.run_for(250);
    EXPECT_EQ(SelfUnloading::ticks, 1); // its timer died with it
    EXPECT_FALSE(app.is_loaded<SelfUnloading>());

    app.form<SelfUnloading>().Show();
    // A run of 0 ms handles the waiting key but is too short for the new form's timer, so only the
    // key can have caused the unload.
    platform.key(key::Escape);
    app.run_for(0);
    EXPECT_FALSE(app.is_loaded<SelfUnloading>());

    app.form<SelfUnloading>().Show();
    platform.click(10, 10);
    app.run_for(0);
    EXPECT_FALSE(app.is_loaded<SelfUnloading>());
    EXPECT_EQ(app.ActiveForm(), &app.form<Hub>());
}

// A handler that unloads its own form and then fails: the exception reaches whoever runs the
// loop, and the form must still be freed once the loop runs again.
struct UnloadsThenThrows : Form {
    explicit UnloadsThenThrows(Application& a) : Form(a, "UnloadsThenThrows") {
        // Counts the objects themselves. is_loaded() can't show whether a form was freed, since it
        // is false as soon as the form is unloaded.
        ++alive;
        SetWindowState(WindowState::Maximized);
        auto t = std::make_unique<vx::Timer>("tmr");
        t->SetInterval(100);
        static_cast<vx::Timer&>(add_control(std::move(t))).Tick = [this] { fail(); };
    }
    ~UnloadsThenThrows() override { --alive; }
    void fail() {
        // The unload comes first, so the exception leaves the handler while the form still waits
        // to be freed, and skips whatever would follow a normal return.
        app().unload(*this);
        throw std::runtime_error("handler failed");
    }
    void Form_KeyDown(int&, int) override { fail(); }
    void Form_Click() override { fail(); }
    static inline int alive = 0;
};

TEST_F(FormLifecycle, FormUnloadedByAThrowingHandlerIsStillFreed) {
    struct Case {
        // A key or click waits in the queue and needs no time. The timer case sends nothing and
        // runs 150 ms, past the first tick at 100 and short of a second at 200.
        const char* cause;
        std::function<void()> act;
        int run_ms;
    } cases[] = {
        {"key", [&] { platform.key(key::Escape); }, 0},
        {"click", [&] { platform.click(10, 10); }, 0},
        {"timer", [] {}, 150},
    };
    app.form<Hub>().Show();
    for (const Case& c : cases) {
        app.form<UnloadsThenThrows>().Show();
        c.act();
        // The exception comes out of the loop to its caller, and the application must stay usable
        // for the next case.
        EXPECT_THROW(app.run_for(c.run_ms), std::runtime_error) << c.cause;
        EXPECT_FALSE(app.is_loaded<UnloadsThenThrows>()) << c.cause;
        // One more pass of the loop, even of 0 ms, must free the form that the failed handler left
        // behind.
        app.run_for(0);
        EXPECT_EQ(UnloadsThenThrows::alive, 0) << c.cause;
        EXPECT_EQ(app.ActiveForm(), &app.form<Hub>()) << c.cause;
    }
}

// A screen's start-up code hides a form outside any handler: a form below that unloads
// itself in the Paint this raises must live until its handler has returned.
struct UnloadsInPaint : Form {
    explicit UnloadsInPaint(Application& a) : Form(a, "UnloadsInPaint") {
        SetWindowState(WindowState::Maximized);
    }
    void Form_Paint() override {
        // The first Show paints too, so the form does nothing until the test sets the flag.
        if (!unload_in_paint) return;
        app().unload(*this);
        g_log.push_back(Name() + ".Paint"); // reads the form after its unload
    }
    bool unload_in_paint = false;
};

TEST_F(FormLifecycle, FormUnloadingItselfInPaintOnHideOfTheFormAboveLivesThroughItsHandler) {
    app.form<UnloadsInPaint>().Show();
    app.form<Pattern>().Show();
    // Set while Pattern lies on top, so the next Paint is the one that hiding Pattern raises.
    app.form<UnloadsInPaint>().unload_in_paint = true;
    g_log.clear();
    // Called straight from the test with no loop running, so the unloaded form can't rely on a
    // pass of the loop to keep it alive until its handler ends.
    app.form<Pattern>().Hide();
    EXPECT_FALSE(app.is_loaded<UnloadsInPaint>());
    // The second entry is logged after the unload, so Name() was still readable. This form logs no
    // activation because it doesn't override Form_Activate.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Pattern.Deactivate", "UnloadsInPaint.Paint"}));
}

} // namespace
} // namespace vx::form_lifecycle
