// Timers on the virtual clock: they fire exactly when due, stop with their form, and
// restart their count when enabled again.
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"
#include "runtime/timer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace vx::timers {
namespace {

class Clocked : public Form {
public:
    explicit Clocked(Application& a) : Form(a, "Clocked") {
        slow = add(1000, "slow");
        fast = add(400, "fast");
    }
    vx::Timer* add(int interval, const char* name) {
        auto t = std::make_unique<vx::Timer>(name);
        t->SetInterval(interval);
        vx::Timer* raw = &static_cast<vx::Timer&>(add_control(std::move(t)));
        raw->Tick = [this, raw] { fired.push_back({raw->Name(), app().now()}); };
        return raw;
    }
    struct Fire {
        std::string name;
        uint64_t at;
        bool operator==(const Fire&) const = default;
    };
    std::vector<Fire> fired;
    vx::Timer* slow;
    vx::Timer* fast;
};

class Timers : public ::testing::Test {
protected:
    HeadlessPlatform platform;
    Application app{platform};
};

TEST_F(Timers, FireAtTheirIntervalsOnTheVirtualClock) {
    const uint64_t t0 = platform.ticks_ms();
    auto& f = app.form<Clocked>();
    app.run_for(1200);
    using F = Clocked::Fire;
    EXPECT_EQ(
        f.fired,
        (std::vector<F>{
            {"fast", t0 + 400}, {"fast", t0 + 800}, {"slow", t0 + 1000}, {"fast", t0 + 1200}}));
}

TEST_F(Timers, ATickWhoseHandlerThrowsDoesNotStopTheTimer) {
    auto& f = app.form<Clocked>();
    f.slow->SetEnabled(false);
    int ticks = 0;
    f.fast->Tick = [&] {
        if (++ticks == 1) throw std::runtime_error("handler failed");
    };
    EXPECT_THROW(app.run_for(400), std::runtime_error);
    app.run_for(800);
    EXPECT_EQ(ticks, 3);
}

TEST_F(Timers, DisabledTimerIsSilentAndRestartsItsCountWhenEnabled) {
    auto& f = app.form<Clocked>();
    f.fast->SetEnabled(false);
    app.run_for(700);
    f.slow->SetEnabled(false);
    f.fast->SetEnabled(true); // counts from now: first tick 400 ms later
    const uint64_t enabled_at = platform.ticks_ms();
    app.run_for(450);
    ASSERT_EQ(f.fired.size(), 1u);
    EXPECT_EQ(f.fired[0].at, enabled_at + 400);
}

// A tick handled late (another handler held the thread) keeps the later ticks on their
// original deadlines; one that fell whole intervals behind skips the missed ones.
TEST_F(Timers, LateTicksKeepTheirDeadlines) {
    struct Case {
        int busy_ms;
        std::vector<uint64_t> fast_ticks;
    } cases[] = {
        // Held from 1000 to 1300: the 1200 tick comes at 1300, the next still at 1600.
        {300, {400, 800, 1300, 1600, 2000, 2400}},
        // Held from 1000 to 1900: 1200 comes at 1900, 1600 is skipped, 2000 is kept.
        {900, {400, 800, 1900, 2000, 2400}},
    };
    for (const Case& c : cases) {
        auto& g = app.form<Clocked>();
        const uint64_t start = platform.ticks_ms();
        bool held = false;
        g.slow->Tick = [&] {
            if (!held) platform.sleep_ms(c.busy_ms);
            held = true;
        };
        g.fast->Tick = [&] { g.fired.push_back({"fast", platform.ticks_ms() - start}); };
        app.run_for(2400);
        std::vector<uint64_t> at;
        for (const auto& fire : g.fired) at.push_back(fire.at);
        EXPECT_EQ(at, c.fast_ticks) << "busy " << c.busy_ms;
        app.unload(g);
        app.run_for(0);
    }
}

TEST_F(Timers, UnloadStopsTheFormsTimers) {
    app.form<Clocked>();
    app.run_for(500);
    app.unload(app.form<Clocked>());
    // A stale timer would fire into the dead form here (ASan reports the use after free)
    // or reload it by reference.
    app.run_for(5000);
    EXPECT_FALSE(app.is_loaded<Clocked>());
}

TEST_F(Timers, IdleLoopWaitsForTheNextTimerInsteadOfSpinning) {
    auto& f = app.form<Clocked>();
    f.fast->SetEnabled(false);
    const uint64_t t0 = platform.ticks_ms();
    app.run_for(999);
    EXPECT_TRUE(f.fired.empty());
    EXPECT_EQ(platform.ticks_ms(), t0 + 999);
    app.run_for(1);
    ASSERT_EQ(f.fired.size(), 1u);
}

} // namespace
} // namespace vx::timers
