// The SDL backend on a real X server: what it presents is what the screen shows, pixel
// for pixel, at 24 and 16 bits; real key presses and clicks arrive as the classic codes;
// message boxes block and answer; SIGTERM ends the program through a Quit event.
#include "harness/e2e_session.h"
#include "probe_pattern.h"

#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <sstream>

namespace vx::e2e::sdl_backend {
namespace {

// A probe output line as fields ("KeyDown", key, ch, shift, ...).
struct ProbeEvent {
    std::string kind;
    std::map<std::string, int> f;
};

std::vector<ProbeEvent> probe_events(const std::string& out, const std::string& kind) {
    std::vector<ProbeEvent> events;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        ProbeEvent e;
        words >> e.kind;
        if (e.kind != kind) continue;
        for (std::string w; words >> w;) {
            const size_t eq = w.find('=');
            if (eq != std::string::npos) e.f[w.substr(0, eq)] = std::stoi(w.substr(eq + 1));
        }
        events.push_back(e);
    }
    return events;
}

// What a screen of the given depth shows for an 8-bit colour: the top bits of each
// channel (5-6-5 at 16 bits), read back widened as the screenshot widens them.
uint32_t shown(Colour c, int depth) {
    auto keep = [&](unsigned v, int bits) {
        if (depth > 16) return v;
        v >>= 8 - bits;
        return bits == 5 ? (v << 3) | (v >> 2) : (v << 2) | (v >> 4);
    };
    return keep(red_of(c), 5) << 16 | keep(green_of(c), 6) << 8 | keep(blue_of(c), 5);
}

// The first pixel where the screen differs from expected, as a readable sentence; empty
// when none does.
std::string first_difference(const Screenshot& shot,
                             const std::function<uint32_t(int, int)>& expected) {
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (shot.at(x, y) != expected(x, y)) {
                std::ostringstream s;
                s << std::hex << "pixel (" << std::dec << x << ", " << y << ") is 0x" << std::hex
                  << shot.at(x, y) << ", expected 0x" << expected(x, y);
                return s.str();
            }
    return {};
}

class SdlBackend : public ::testing::Test {
protected:
    // Starts the probe on a fresh screen and waits for its first frame.
    void start(ScreenSpec screen) {
        screen_ = screen;
        ASSERT_EQ(session_.start_display(screen), "");
        ASSERT_EQ(session_.start_program({VX_SDL_PROBE}), "");
        ASSERT_TRUE(session_.wait_for_output("Ready"))
            << "the probe did not start: " << session_.program_stderr();
    }
    std::function<uint32_t(int, int)> pattern() const {
        const int depth = screen_.depth;
        return [depth](int x, int y) { return shown(probe_colour(x, y), depth); };
    }

    E2eSession session_;
    ScreenSpec screen_;
};

class SdlBackendScreens : public SdlBackend, public ::testing::WithParamInterface<ScreenSpec> {};

TEST_P(SdlBackendScreens, PresentsEveryPixelUnscaledAndReportsTheMode) {
    const ScreenSpec screen = GetParam();
    start(screen);
    const Screenshot shot = session_.wait_for_screen(
        [&](const Screenshot& s) { return first_difference(s, pattern()).empty(); });
    session_.save(shot, "pattern");
    EXPECT_EQ(first_difference(shot, pattern()), "");

    // "Ready width height bits refresh listed": the window covers the screen; depth 24 is
    // a 32-bit true-colour mode, as Windows reports it; the mode is in the mode list.
    std::istringstream ready(session_.program_stdout());
    std::string word;
    int w = 0, h = 0, bits = 0, hz = -1, listed = 0;
    ready >> word >> w >> h >> bits >> hz >> listed;
    EXPECT_EQ(w, screen.width);
    EXPECT_EQ(h, screen.height);
    EXPECT_EQ(bits, screen.depth == 24 ? 32 : screen.depth);
    EXPECT_EQ(hz, 0); // Xvfb names no refresh rate
    EXPECT_EQ(listed, 1);

    // It asks a window manager, where one runs, to keep it full-screen over the panels.
    const auto window = session_.wait_for_window([&](const TopWindow& w) {
        return w.x == 0 && w.y == 0 && w.width == screen.width && w.height == screen.height;
    });
    ASSERT_TRUE(window);
    const auto states = session_.x().window_states(window->id);
    EXPECT_NE(std::find(states.begin(), states.end(), "_NET_WM_STATE_FULLSCREEN"), states.end());
}

INSTANTIATE_TEST_SUITE_P(Screens, SdlBackendScreens,
                         ::testing::Values(ScreenSpec{1024, 768, 24}, ScreenSpec{801, 601, 24},
                                           ScreenSpec{1366, 768, 16}),
                         [](const auto& info) { return to_string(info.param); });

TEST_F(SdlBackend, PresentsOnlyTheChangedRectangle) {
    start({1024, 768, 24});
    session_.wait_for_screen(
        [&](const Screenshot& s) { return first_difference(s, pattern()).empty(); });
    session_.x().key("p");
    ASSERT_TRUE(session_.wait_for_output("Presented"));
    const Rect changed = kProbeChangedRect;
    auto expected = [&](int x, int y) {
        return changed.contains({x, y}) ? shown(kProbeChangedColour, 24) : pattern()(x, y);
    };
    const Screenshot shot = session_.wait_for_screen(
        [&](const Screenshot& s) { return first_difference(s, expected).empty(); });
    session_.save(shot, "changed");
    EXPECT_EQ(first_difference(shot, expected), "");
}

TEST_F(SdlBackend, KeysArriveAsClassicCodesWithShiftMaskAndCharacter) {
    start({1024, 768, 24});
    XSession& x = session_.x();
    x.key("F2");
    x.key("F9");
    x.key("Escape");
    x.key("space");
    x.key("a", true);
    x.key("5");
    x.key("Left");
    x.key("Return");
    x.key("F1");
    ASSERT_TRUE(session_.wait_for_output("key=112")) << session_.program_stdout();

    struct Want {
        int key, ch, shift;
    };
    const std::vector<Want> want = {
        {113, 0, 0},  {120, 0, 0},  {27, 27, 0}, {32, 32, 0}, {16, 0, 1},
        {65, 'A', 1}, {53, '5', 0}, {37, 0, 0},  {13, 13, 0}, {112, 0, 0},
    };
    const auto got = probe_events(session_.program_stdout(), "KeyDown");
    ASSERT_EQ(got.size(), want.size()) << session_.program_stdout();
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("key press " + std::to_string(i));
        EXPECT_EQ(got[i].f.at("key"), want[i].key);
        EXPECT_EQ(got[i].f.at("ch"), want[i].ch);
        EXPECT_EQ(got[i].f.at("shift"), want[i].shift);
    }
    // Releasing Shift is a KeyUp of 16 with the mask already clear.
    bool shift_released = false;
    for (const auto& e : probe_events(session_.program_stdout(), "KeyUp"))
        if (e.f.at("key") == 16) shift_released = e.f.at("shift") == 0;
    EXPECT_TRUE(shift_released);
}

TEST_F(SdlBackend, ButtonsArriveAsClassicNumbersWithHeldMaskAndDoubleClicks) {
    start({1024, 768, 24});
    XSession& x = session_.x();
    x.move_pointer(300, 200);
    x.click(1);
    x.click(3);
    x.click(2);
    x.move_pointer(500, 400);
    x.click(1, 2);
    ASSERT_TRUE(session_.wait_for_output("clicks=2 wheel=0\n")) << session_.program_stdout();
    ASSERT_TRUE(session_.wait_for_output("MouseUp key=0 ch=0 shift=0 x=500 y=400 button=1 "
                                         "buttons=0 clicks=2"));

    const auto downs = probe_events(session_.program_stdout(), "MouseDown");
    ASSERT_EQ(downs.size(), 5u) << session_.program_stdout();
    const int want_button[] = {1, 2, 4, 1, 1};
    const int want_clicks[] = {1, 1, 1, 1, 2};
    for (size_t i = 0; i < downs.size(); ++i) {
        SCOPED_TRACE("press " + std::to_string(i));
        EXPECT_EQ(downs[i].f.at("button"), want_button[i]);
        EXPECT_EQ(downs[i].f.at("buttons"), want_button[i]); // the one held, just pressed
        EXPECT_EQ(downs[i].f.at("clicks"), want_clicks[i]);
        EXPECT_EQ(downs[i].f.at("x"), i < 3 ? 300 : 500);
        EXPECT_EQ(downs[i].f.at("y"), i < 3 ? 200 : 400);
    }
    for (const auto& up : probe_events(session_.program_stdout(), "MouseUp"))
        EXPECT_EQ(up.f.at("buttons"), 0);
}

TEST_F(SdlBackend, MessageBoxIsOnTheScreenAndAnswersWithThePressedButton) {
    start({1366, 768, 24});
    session_.x().key("m");
    const auto box = session_.wait_for_window([](const TopWindow& w) { return w.name == "Probe"; });
    ASSERT_TRUE(box) << "no message box appeared";
    // Centred across the screen (SDL puts it a third of the way down), wholly on it.
    EXPECT_NEAR(box->x + box->width / 2, 1366 / 2, 1);
    EXPECT_GE(box->y, 0);
    EXPECT_LE(box->y + box->height, 768);
    session_.save(session_.x().screenshot(), "box");
    // The probe blocks while the box is up.
    EXPECT_EQ(session_.program_stdout().find("MessageBox"), std::string::npos);

    // Without a window manager the box does not take the focus by itself.
    session_.x().focus(box->id);
    session_.x().key("Return");
    ASSERT_TRUE(session_.wait_for_output("MessageBox 1")) << session_.program_stdout();
    EXPECT_FALSE(
        session_.wait_for_window([](const TopWindow& w) { return w.name == "Probe"; }, 200ms));
}

TEST_F(SdlBackend, SigtermBecomesAQuitEventAndTheProgramEndsNormally) {
    start({1024, 768, 24});
    session_.program().signal(SIGTERM);
    const auto status = session_.program().wait_for_exit(2s);
    ASSERT_TRUE(status) << "still running 2 s after SIGTERM";
    EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
    EXPECT_EQ(probe_events(session_.program_stdout(), "Quit").size(), 1u);
}

// A send to a window already gone whose error is read only as the program ends, after SDL
// has given back the error handler it found at its start (where SDL's own late wake-ups are
// read): the program still ends with status 0 and prints nothing.
TEST_F(SdlBackend, AnErrorOfALateSendReadAtTheEndIsNoFailure) {
    start({1024, 768, 24});
    session_.x().key("l");
    ASSERT_TRUE(session_.wait_for_output("LateSend")) << session_.program_stdout();
    session_.program().signal(SIGTERM);
    const auto status = session_.program().wait_for_exit(5s);
    ASSERT_TRUE(status) << "still running 5 s after SIGTERM";
    EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
    EXPECT_EQ(session_.program_stderr(), "");
}

} // namespace
} // namespace vx::e2e::sdl_backend
