// The real help viewer on a private X server, fed through the program's own client: it
// opens a window with a readable page on the first request, replaces the topic on the
// next, opens the tutorial in its secondary window, closes both on quit, and ends when
// its input ends. Closed, it sleeps until the next request.
#include "harness/e2e_session.h"
#include "harness/process_stats.h"
#include "platform/posix/help_client.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/xlib/xlib_platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <type_traits>
// Last: Xlib's macros must not reach the headers above.
#include <X11/Xlib.h>

namespace vx::e2e::viewer_e2e {
namespace {

HelpRequest topic(int context, std::string window = {}) {
    HelpRequest r;
    r.context = context;
    r.file = VX_HELP_FILE;
    r.window = std::move(window);
    return r;
}

// Title blue (0, 0, 128), also as a 16-bit screen shows it.
bool is_title(uint32_t rgb) {
    const uint32_t r = rgb >> 16, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r < 16 && g < 16 && b >= 112 && b <= 144;
}

int count_in(const Screenshot& s, const TopWindow& w, int top, int bottom, bool (*want)(uint32_t)) {
    int n = 0;
    for (int y = w.y + top; y < w.y + std::min(bottom, w.height) && y < s.height; ++y)
        for (int x = w.x; x < w.x + w.width && x < s.width; ++x) n += want(s.at(x, y));
    return n;
}

std::vector<uint32_t> rows(const Screenshot& s, const TopWindow& w, int top, int bottom) {
    std::vector<uint32_t> out;
    for (int y = w.y + top; y < w.y + bottom && y < s.height; ++y)
        for (int x = w.x; x < w.x + w.width && x < s.width; ++x) out.push_back(s.at(x, y));
    return out;
}

// A window can go between listing it and reading its name; that is no failure.
int ignore_x_errors(::Display*, ::XErrorEvent*) {
    return 0;
}

bool named(const std::vector<TopWindow>& windows, const std::string& name) {
    for (const TopWindow& w : windows)
        if (w.name == name) return true;
    return false;
}

class HelpViewerE2e : public ::testing::TestWithParam<ScreenSpec> {
protected:
    void SetUp() override {
        ::XSetErrorHandler(&ignore_x_errors);
        ASSERT_EQ(session_.start_display(GetParam()), "");
        // The viewer inherits our environment, as it inherits the program's.
        setenv("DISPLAY", session_.display().c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    std::optional<TopWindow> window_named(const std::string& name) {
        return session_.wait_for_window([&](const TopWindow& w) { return w.name == name; });
    }
    bool windows_gone(std::initializer_list<const char*> names) {
        for (int i = 0; i < 500; ++i) {
            const auto all = session_.x().top_windows();
            bool any = false;
            for (const char* n : names) any = any || named(all, n);
            if (!any) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    E2eSession session_;
};

TEST_P(HelpViewerE2e, StartsShowsReplacesOpensTheTutorialQuitsAndEndsWithItsInput) {
    const ScreenSpec screen = GetParam();
    auto client = std::make_unique<posix::HelpClient>(std::vector<std::string>{VX_HELP_VIEWER});

    // Start: the welcome topic in an ordinary window with a readable page.
    ASSERT_EQ(client->send(topic(1820)), "");
    const pid_t first = client->pid();
    const auto main = window_named("Vexilune Help");
    ASSERT_TRUE(main) << "no help window appeared";
    EXPECT_LT(main->width, screen.width);
    EXPECT_LE(main->x + main->width, screen.width);
    const auto is_black = [](uint32_t rgb) { return rgb == 0; };
    Screenshot shot = session_.wait_for_screen([&](const Screenshot& s) {
        return count_in(s, *main, 30, 80, is_title) > 100 &&
               count_in(s, *main, 80, main->height, is_black) > 1000;
    });
    session_.save(shot, "welcome");
    EXPECT_GT(count_in(shot, *main, 30, 80, is_title), 100) << "no title drawn";
    EXPECT_GT(count_in(shot, *main, 80, main->height, is_black), 1000) << "no text drawn";

    // Replace: the next topic comes into the same window.
    const auto welcome_title = rows(shot, *main, 30, 80);
    ASSERT_EQ(client->send(topic(1840)), "");
    shot = session_.wait_for_screen(
        [&](const Screenshot& s) { return rows(s, *main, 30, 80) != welcome_title; });
    session_.save(shot, "geometry");
    EXPECT_NE(rows(shot, *main, 30, 80), welcome_title) << "the topic was not replaced";
    EXPECT_GT(count_in(shot, *main, 30, 80, is_title), 100);
    EXPECT_EQ(client->pid(), first) << "one viewer serves every request";

    // The tutorial in the secondary window, beside the main one.
    ASSERT_EQ(client->send(topic(2010, "HlpWnd02")), "");
    const auto tutorial = window_named("Vexilune Monitor Tutorial");
    ASSERT_TRUE(tutorial) << "no tutorial window appeared";
    EXPECT_TRUE(named(session_.x().top_windows(), "Vexilune Help"));
    shot = session_.wait_for_screen(
        [&](const Screenshot& s) { return count_in(s, *tutorial, 30, 80, is_title) > 100; });
    session_.save(shot, "tutorial");
    EXPECT_GT(count_in(shot, *tutorial, 30, 80, is_title), 100);

    // Quit closes both windows; the viewer stays for the next request.
    const pid_t viewer = first;
    HelpRequest quit;
    quit.command = HelpRequest::Command::Quit;
    ASSERT_EQ(client->send(quit), "");
    EXPECT_TRUE(windows_gone({"Vexilune Help", "Vexilune Monitor Tutorial"}));
    EXPECT_TRUE(client->running());
    ASSERT_EQ(client->send(topic(160)), "");
    EXPECT_TRUE(window_named("Vexilune Help")) << "the viewer did not open again after quit";
    EXPECT_EQ(client->pid(), viewer);

    // The program's end closes the viewer's input: the viewer ends by itself, cleanly.
    client.reset();
    int status = -1;
    for (int i = 0; i < 500 && waitpid(viewer, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(WIFEXITED(status)) << "the viewer did not end when its input ended";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(windows_gone({"Vexilune Help"}));
}

// With its windows closed the viewer has nothing to do until the next request or the end
// of its input, and must sleep until then: no wake-ups, no CPU, no growth.
TEST_P(HelpViewerE2e, ClosedItSleepsYetOpensTheNextRequestAndEndsWithItsInput) {
    auto client = std::make_unique<posix::HelpClient>(std::vector<std::string>{VX_HELP_VIEWER});
    ASSERT_EQ(client->send(topic(1820)), "");
    const pid_t viewer = client->pid();
    ASSERT_TRUE(window_named("Vexilune Help"));
    HelpRequest quit;
    quit.command = HelpRequest::Command::Quit;
    ASSERT_EQ(client->send(quit), "");
    ASSERT_TRUE(windows_gone({"Vexilune Help"}));

    std::this_thread::sleep_for(500ms); // the last window's events die down
    const auto before = process_stats(viewer);
    ASSERT_TRUE(before);
    std::this_thread::sleep_for(5s);
    const auto after = process_stats(viewer);
    ASSERT_TRUE(after && !after->zombie);
    EXPECT_LT(after->voluntary_switches - before->voluntary_switches, 25) << "it wakes while idle";
    EXPECT_LT(after->cpu_seconds - before->cpu_seconds, 0.05) << "it uses CPU while idle";
    EXPECT_LT(after->rss_kb - before->rss_kb, 1024) << "it grows while idle";

    ASSERT_EQ(client->send(topic(1840)), "");
    EXPECT_TRUE(window_named("Vexilune Help")) << "no window for a request after a rest";
    EXPECT_EQ(client->pid(), viewer);
    ASSERT_EQ(client->send(quit), "");
    ASSERT_TRUE(windows_gone({"Vexilune Help"}));

    // Closed, it still notices its input ending.
    client.reset();
    int status = -1;
    for (int i = 0; i < 250 && waitpid(viewer, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(WIFEXITED(status)) << "the closed viewer did not end when its input ended";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_P(HelpViewerE2e, ByHandItShowsTheFileAndEndsWhenItsWindowCloses) {
    ASSERT_EQ(session_.start_program({VX_HELP_VIEWER, VX_HELP_FILE, "1940"}), "");
    const auto w = window_named("Vexilune Help");
    ASSERT_TRUE(w) << session_.program_stderr();
    const Screenshot shot = session_.wait_for_screen(
        [&](const Screenshot& s) { return count_in(s, *w, 30, 80, is_title) > 100; });
    EXPECT_GT(count_in(shot, *w, 30, 80, is_title), 100);
    EXPECT_TRUE(session_.program().running()) << "input ignored: no end of input ends it";

    session_.x().focus(w->id);
    session_.x().key("Escape");
    const auto status = session_.program().wait_for_exit(std::chrono::seconds(10));
    ASSERT_TRUE(status) << "the viewer stayed after its window was closed";
    EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
}

// By hand at the geometry topic: the wheel and the keys scroll the page and bring it back,
// the Contents button replaces the topic and Backspace goes back to it, all through the
// server's own input.
TEST_P(HelpViewerE2e, ItFollowsTheWheelTheKeysAndItsButtons) {
    ASSERT_EQ(session_.start_program({VX_HELP_VIEWER, VX_HELP_FILE, "1840"}), "");
    const auto w = window_named("Vexilune Help");
    ASSERT_TRUE(w) << session_.program_stderr();
    const Screenshot start = session_.wait_for_screen(
        [&](const Screenshot& s) { return count_in(s, *w, 30, 80, is_title) > 100; });
    const auto title = rows(start, *w, 30, 80);
    const auto page = rows(start, *w, 80, w->height);
    auto page_is = [&](bool same) {
        const Screenshot s = session_.wait_for_screen(
            [&](const Screenshot& s) { return (rows(s, *w, 80, w->height) == page) == same; });
        return (rows(s, *w, 80, w->height) == page) == same;
    };

    session_.x().move_pointer(w->x + w->width / 2, w->y + w->height / 2);
    session_.x().click(5, 3); // towards the user: further down the page
    EXPECT_TRUE(page_is(false)) << "the wheel did not scroll";
    session_.x().click(4, 3);
    EXPECT_TRUE(page_is(true)) << "the wheel did not scroll back";

    session_.x().focus(w->id);
    session_.x().key("End");
    EXPECT_TRUE(page_is(false)) << "End did not scroll";
    session_.x().key("Home");
    EXPECT_TRUE(page_is(true)) << "Home did not scroll back";

    // The tool bar's first button, Contents, in the window's top-left corner.
    session_.x().move_pointer(w->x + 30, w->y + 12);
    session_.x().click(1);
    Screenshot shot =
        session_.wait_for_screen([&](const Screenshot& s) { return rows(s, *w, 30, 80) != title; });
    EXPECT_NE(rows(shot, *w, 30, 80), title) << "Contents did not replace the topic";
    session_.x().key("BackSpace");
    shot =
        session_.wait_for_screen([&](const Screenshot& s) { return rows(s, *w, 30, 80) == title; });
    EXPECT_EQ(rows(shot, *w, 30, 80), title) << "Backspace did not go back";
    session_.save(shot, "back");
}

// The viewer's loop waits on its platform, which may have no window at all: the wait still
// sleeps until an event, the timeout or a wake from another thread. On both backends a
// viewer runs on: Xlib's on an X server, SDL's (the Wayland twin's) elsewhere.
template <class P> class PlatformWait : public ::testing::Test {};
using Backends = ::testing::Types<SdlPlatform, XlibPlatform>;
class BackendName {
public:
    template <class P> static std::string GetName(int) {
        return std::is_same_v<P, SdlPlatform> ? "Sdl" : "Xlib";
    }
};
TYPED_TEST_SUITE(PlatformWait, Backends, BackendName);

TYPED_TEST(PlatformWait, WithNoWindowItSleepsUntilWokenOrTimedOut) {
    E2eSession session;
    ASSERT_EQ(session.start_display({1024, 768, 24}), "");
    setenv("DISPLAY", session.display().c_str(), 1);
    std::string error;
    auto platform = TypeParam::create(error);
    ASSERT_TRUE(platform) << error;

    auto own_sleeps = [] {
        rusage u{};
        getrusage(RUSAGE_THREAD, &u);
        return u.ru_nvcsw;
    };
    using Clock = std::chrono::steady_clock;
    // SDL's first wait makes the hidden window it sleeps on: that talks to the X server, each
    // answer a sleep of its own, more of them on a loaded machine. Only the waits are counted.
    platform->wait_event(0);
    {
        const long sleeps = own_sleeps();
        const auto start = Clock::now();
        EXPECT_FALSE(platform->wait_event(1000));
        EXPECT_GE(Clock::now() - start, 900ms);
        EXPECT_LT(own_sleeps() - sleeps, 20) << "the timed wait polls";
    }
    {
        std::thread waker([&] {
            std::this_thread::sleep_for(1s);
            platform->wake();
        });
        const long sleeps = own_sleeps();
        const auto start = Clock::now();
        EXPECT_FALSE(platform->wait_event(-1));
        const auto waited = Clock::now() - start;
        waker.join();
        EXPECT_GE(waited, 900ms);
        EXPECT_LT(waited, 5s) << "the wake was lost";
        EXPECT_LT(own_sleeps() - sleeps, 20) << "the open wait polls";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HelpViewerE2e,
                         ::testing::Values(ScreenSpec{1024, 768, 24}, ScreenSpec{801, 601, 16},
                                           ScreenSpec{801, 601, 24, false}),
                         [](const auto& info) { return to_string(info.param); });

} // namespace
} // namespace vx::e2e::viewer_e2e
