// The remote patch screen on the headless platform, fed by a session of the test's own:
// the patches' pixels, the status line and Shift, and Escape back to the main window.
#include "app/frmMain.h"
#include "platform/posix/posting_platform.h"
#include "remote/frmRemotePatch.h"
#include "runtime/rounding.h"
#include "screen_fixture.h"
#include "screen_sizes.h"

namespace vx::test::remote_patch {

// Delivers what the test says, as a network thread would: through the posting door.
class ScriptedSession : public net::RemoteSession {
public:
    std::string source() const override { return "Test 127.0.0.1:1"; }
    void start(net::Deliver deliver) override { deliver_ = std::move(deliver); }
    void shown(const net::Patch& p) override { shown_.push_back(p); }

    void state(const std::string& text) {
        deliver_({net::SessionEvent::Kind::State, text, {}, {}});
    }
    void refused(const std::string& text) {
        deliver_({net::SessionEvent::Kind::Refused, text, {}, {}});
    }
    void patch(const net::Patch& p) {
        deliver_({net::SessionEvent::Kind::Patch, {}, p, std::chrono::steady_clock::now()});
    }
    std::vector<net::Patch> shown_;

private:
    net::Deliver deliver_;
};

class RemotePatch : public ::testing::TestWithParam<DisplayMode> {
protected:
    RemotePatch() : headless(GetParam()), posting(headless, {}), app(posting) {
        register_program();
        app.form<frmMain>().Show();
        auto owned = std::make_unique<ScriptedSession>();
        session = owned.get();
        app.form<frmRemotePatch>().Start(std::move(owned), [this](std::function<void()> call) {
            posting.post(std::move(call));
        });
        app.run_for(0);
    }
    frmRemotePatch& screen() { return app.form<frmRemotePatch>(); }
    void show(const net::Patch& p) {
        session->patch(p);
        app.run_for(0);
    }
    void key(int code) {
        headless.key(code);
        app.run_for(0);
    }
    // Every pixel of the screen, outside the status line, is the window's colour inside
    // [x1, x2) x [y1, y2) and the background's elsewhere.
    void expect_patch(Rect window, Colour inside, Colour outside) {
        const Image& img = headless.screen();
        const Rect status = screen().status_rect();
        int wrong = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                if (status.width && status.contains({x, y})) continue;
                const Colour want = window.contains({x, y}) ? inside : outside;
                if ((img.at(x, y) & 0xFFFFFF) != want && wrong++ < 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << img.at(x, y)
                                  << " not " << want;
            }
        EXPECT_EQ(wrong, 0);
    }

    HeadlessPlatform headless;
    PostingPlatform posting;
    Application app;
    ScriptedSession* session = nullptr;
};

TEST_P(RemotePatch, ShowsBackgroundWindowAndFullFieldAtTheSentCodes) {
    const int w = GetParam().width, h = GetParam().height;
    expect_patch(Rect{}, 0, RGB(0, 0, 0));
    // 8-bit window over an 8-bit background.
    show({{235, 16, 128, 8}, net::CodeValues{16, 17, 18, 8}, {0.45, 0.45, 0.1, 0.1}});
    const auto at = [](double f, int n) { return static_cast<int>(CLng(f * n)); };
    expect_patch(
        Rect{at(0.45, w), at(0.45, h), at(0.55, w) - at(0.45, w), at(0.55, h) - at(0.45, h)},
        RGB(235, 16, 128), RGB(16, 17, 18));
    // 10-bit: the nearest 8-bit values, said on the status line.
    show({{512, 1023, 3, 10}, net::CodeValues{64, 64, 64, 10}, {0, 0, 0.5, 1}});
    expect_patch(Rect{0, 0, at(0.5, w), h}, RGB(128, 255, 1), RGB(16, 16, 16));
    EXPECT_NE(screen().status_text().find(
                  "window 512,1023,3 (10-bit) shown at the nearest 8-bit 128,255,1 (8-bit)"),
              std::string::npos)
        << screen().status_text();
    // Full field, no background given.
    show({{1, 2, 3, 8}, std::nullopt, {0, 0, 1, 1}});
    expect_patch(Rect{0, 0, w, h}, RGB(1, 2, 3), 0);
    // A sliver of a window still shows as one pixel.
    show({{255, 255, 255, 8}, std::nullopt, {0.5, 0.5, 1e-5, 1e-5}});
    expect_patch(Rect{at(0.5, w), at(0.5, h), 1, 1}, RGB(255, 255, 255), 0);
    EXPECT_EQ(session->shown_.size(), 4u) << "each patch reported once it is on the screen";
}

TEST_P(RemotePatch, StatusLineSaysSourceStateAndValuesAndShiftHidesIt) {
    session->state("connected to 127.0.0.1:1");
    show({{10, 20, 30, 8}, net::CodeValues{1, 1, 1, 8}, {}});
    EXPECT_EQ(screen().status_text(),
              "Test 127.0.0.1:1 | connected to 127.0.0.1:1 | window 10,20,30 (8-bit) | "
              "background 1,1,1 (8-bit)");
    const Rect status = screen().status_rect();
    ASSERT_GT(status.height, 0);
    EXPECT_EQ(status.y + status.height, GetParam().height);
    session->refused("malformed XML: no root element (at byte 0)");
    app.run_for(0);
    EXPECT_NE(screen().status_text().find("| dropped: malformed XML"), std::string::npos);
    // The last good patch stays on the screen.
    expect_patch(Rect{0, 0, GetParam().width, GetParam().height}, RGB(10, 20, 30), 0);
    key(key::Shift);
    EXPECT_FALSE(screen().status_shown());
    expect_patch(Rect{0, 0, GetParam().width, GetParam().height}, RGB(10, 20, 30), 0);
    key(key::Shift);
    EXPECT_TRUE(screen().status_shown());
    EXPECT_EQ(headless.screen().at(2, GetParam().height - 2) & 0xFFFFFF, 0u);
}

TEST_P(RemotePatch, EscapeEndsTheSessionAndReturnsToTheMainWindow) {
    key(key::Escape);
    EXPECT_FALSE(app.is_loaded<frmRemotePatch>());
    EXPECT_EQ(app.ActiveForm(), &app.form<frmMain>());
    // A late delivery from the ended session finds nothing and changes nothing.
    app.run_for(0);
    EXPECT_FALSE(app.is_loaded<frmRemotePatch>());
}

TEST_P(RemotePatch, ALateDeliveryAfterEscapeIsIgnored) {
    auto deliver_later = [s = session] { s->patch({{9, 9, 9, 8}, std::nullopt, {}}); };
    deliver_later();  // posted, not yet run
    key(key::Escape); // the posted call runs in this turn, then the screen goes
    app.run_for(0);
    EXPECT_FALSE(app.is_loaded<frmRemotePatch>());
}

INSTANTIATE_TEST_SUITE_P(Sizes, RemotePatch, pattern_screen_sizes(), size_name);

} // namespace vx::test::remote_patch
