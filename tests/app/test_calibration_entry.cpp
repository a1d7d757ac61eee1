// The tools sub-menu's calibration entry as a user uses it: its box takes typing, Backspace,
// Return and Escape, OK and Cancel; a source it cannot follow is explained and asked for
// again; "pgenerator" opens the remote patch screen as a PGenerator-compatible server, which a
// client of the test's own then drives over the loopback, checked on the screen's pixels.
#include "app/remote_opener.h"
#include "net/pgenerator_command.h"
#include "remote/frmRemotePatch.h"
#include "remote/remote_start.h"
#include "test_main_fixture.h"
#include "tests/support/loopback.h"
#include "widgets/frmInputBox.h"

#include <mutex>

namespace vx::test::calibration_entry {

constexpr int kCalibration = 16;

using HeldPort = LoopbackListener;

class CalibrationEntry : public MainWindowTest {
protected:
    CalibrationEntry() {
        // Discovery on a free port: the protocol's own may be another test's.
        SetRemoteOpener(remote_opener(
            [this](std::function<void()> call) {
                const std::lock_guard lock(posted_mutex_);
                posted_.push_back(std::move(call));
            },
            0));
    }
    ~CalibrationEntry() override {
        // The session ends before the queue its thread posts to goes.
        if (app.is_loaded<frmRemotePatch>()) app.unload(app.form<frmRemotePatch>());
        SetRemoteOpener({});
    }

    frmInputBox& box() { return app.form<frmInputBox>(); }
    bool box_shown() { return app.is_loaded<frmInputBox>() && box().Visible(); }
    // Each character as its key and the character it types.
    void type(const std::string& text) {
        for (char c : text) {
            int code = static_cast<unsigned char>(c);
            if (c >= 'a' && c <= 'z') code = c - 'a' + 'A';
            for (const auto& [ch, oem] : {std::pair{'.', 190}, {':', 186}, {'/', 191}, {'-', 189}})
                if (c == ch) code = oem;
            platform.key(code, c >= 'A' && c <= 'Z' ? 1 : 0, c);
        }
        app.run_for(0);
    }
    void press(int code) {
        platform.key(code, 0, code == key::Back || code == key::Return ? code : 0);
        app.run_for(0);
    }
    // A click on one of the box's buttons, in the box's own window.
    void click_in_box(const Control& button) {
        const Rect r = button.form_bounds();
        platform.click(r.x + r.width / 2, r.y + r.height / 2, box().hWnd());
        app.run_for(0);
    }
    // One turn of the program's loop, with what the network posted to it run first, as
    // the program's posting platform does.
    void turn() {
        std::vector<std::function<void()>> calls;
        {
            const std::lock_guard lock(posted_mutex_);
            calls.swap(posted_);
        }
        for (auto& call : calls) call();
        app.run_for(0);
    }
    std::vector<std::string> box_texts() {
        std::vector<std::string> texts;
        for (const MessageBoxSpec& b : platform.message_boxes()) texts.push_back(b.text);
        return texts;
    }

private:
    std::mutex posted_mutex_;
    std::vector<std::function<void()>> posted_;
};

TEST_F(CalibrationEntry, TheBoxTakesTypingAndBackspaceAndCancelsWithEscapeOrCancel) {
    for (bool by_escape : {true, false}) {
        SCOPED_TRACE(by_escape ? "Escape" : "Cancel");
        click_tool(kCalibration);
        ASSERT_TRUE(box_shown());
        EXPECT_EQ(box().Caption(), " Calibration ");
        EXPECT_EQ(box().focused_control(), &box().txtValue);
        EXPECT_EQ(box().txtValue.Text(), "");
        type("resolvx");
        press(key::Back);
        type("e h");
        EXPECT_EQ(box().txtValue.Text(), "resolve h");
        if (by_escape)
            press(key::Escape);
        else
            click_in_box(box().cmdCancel);
        EXPECT_FALSE(app.is_loaded<frmInputBox>());
        EXPECT_FALSE(app.is_loaded<frmRemotePatch>());
        EXPECT_TRUE(platform.message_boxes().empty());
    }
}

TEST_F(CalibrationEntry, ASourceItCannotFollowIsExplainedAndAskedForAgain) {
    HeldPort taken;
    const std::string port = std::to_string(taken.port());
    struct Case {
        std::string typed;
        std::string said;
    };
    const Case cases[] = {
        {"", "\"\": type resolve HOST[:PORT], argyll-web http://HOST:PORT or pgenerator "
             "[ADDRESS:]PORT"},
        {"telnet host", "\"telnet host\": type resolve HOST[:PORT], argyll-web http://HOST:PORT "
                        "or pgenerator [ADDRESS:]PORT"},
        {"resolve", "--resolve needs HOST or HOST:PORT"},
        {"pgenerator 0", "--pgenerator \"0\": it takes PORT or ADDRESS:PORT"},
        {"argyll-web 127.0.0.1:8080", "--argyll-web \"127.0.0.1:8080\": it takes http://HOST:PORT"},
        {"PGenerator 127.0.0.1:" + port,
         "cannot listen on 127.0.0.1:" + port + ": Address already in use"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const size_t before = platform.message_boxes().size();
        click_tool(kCalibration);
        type(c.typed);
        press(key::Return);
        ASSERT_EQ(platform.message_boxes().size(), before + 1);
        EXPECT_EQ(platform.message_boxes().back().text, c.said);
        EXPECT_EQ(platform.message_boxes().back().title, " Calibration ");
        // Asked again with what was typed, to be put right.
        ASSERT_TRUE(box_shown());
        EXPECT_EQ(box().txtValue.Text(), c.typed);
        EXPECT_FALSE(app.is_loaded<frmRemotePatch>());
        press(key::Escape);
    }
}

// A PGenerator client of the test's own.
class Client {
public:
    explicit Client(int port) : connected_(socket_.connect(port)) {}
    bool connected() const { return connected_; }
    // Sends a command and turns the program's loop until its answer comes (or 5 s pass), and
    // once more after it.
    std::string ask(const std::function<void()>& turn, const std::string& command) {
        const std::string bytes = command + std::string(net::kPGeneratorEnd);
        socket_.send(bytes);
        std::string got;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (got.find(net::kPGeneratorEnd) == std::string::npos &&
               std::chrono::steady_clock::now() < limit) {
            turn();
            if (socket_.readable(5)) {
                char buffer[512];
                const long n = socket_.receive(buffer, sizeof buffer);
                if (n <= 0) break;
                got.append(buffer, static_cast<size_t>(n));
            }
        }
        // What the server posted before it answered (a refusal's reason) is handled too.
        turn();
        return got;
    }

private:
    LoopbackSocket socket_{SOCK_STREAM};
    bool connected_ = false;
};

TEST_F(CalibrationEntry, PGeneratorOpensTheScreenThatShowsEachPatternItIsSent) {
    const int port = free_loopback_port();
    click_tool(kCalibration);
    type("pgenerator 127.0.0.1:" + std::to_string(port));
    click_in_box(box().cmdOK);
    EXPECT_FALSE(app.is_loaded<frmInputBox>());
    ASSERT_TRUE(app.is_loaded<frmRemotePatch>()) << ::testing::PrintToString(box_texts());
    frmRemotePatch& screen = app.form<frmRemotePatch>();
    EXPECT_EQ(app.ActiveForm(), &screen);

    Client client(port);
    ASSERT_TRUE(client.connected());
    const auto turner = [this] { turn(); };
    const std::string end(net::kPGeneratorEnd);
    EXPECT_EQ(client.ask(turner, "IS_ALIVE"), "ALIVE" + end);
    const Image& img = platform.screen();
    const int w = img.width(), h = img.height();
    struct Pattern {
        std::string command;
        Rect window;
        Colour inside, outside;
        const char* status;
    };
    const Pattern patterns[] = {
        {"RGB=RECTANGLE;100,50;0;235,16,128;16,17,18;10,20;one",
         {10, 20, 100, 50},
         RGB(235, 16, 128),
         RGB(16, 17, 18),
         "window 235,16,128 (8-bit) | background 16,17,18 (8-bit)"},
        {"RGB=RECTANGLE10bit;" + std::to_string(w) + ",10;0;512,1023,3;64,64,64;0,0;two",
         {0, 0, w, 10},
         RGB(128, 255, 1),
         RGB(16, 16, 16),
         "window 512,1023,3 (10-bit) shown at the nearest 8-bit 128,255,1 (8-bit)"},
        // Past the screen's edge: cut there.
        {"RGB=RECTANGLE;5000,5000;0;1,2,3;4,5,6;" + std::to_string(w - 3) + ",0;three",
         {w - 3, 0, 3, h},
         RGB(1, 2, 3),
         RGB(4, 5, 6),
         "window 1,2,3 (8-bit)"},
    };
    for (const Pattern& p : patterns) {
        SCOPED_TRACE(p.command);
        EXPECT_EQ(client.ask(turner, p.command), "OK" + end);
        EXPECT_NE(screen.status_text().find(p.status), std::string::npos) << screen.status_text();
        const Rect status = screen.status_rect();
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!status.contains({x, y}))
                    wrong += (img.at(x, y) & 0xFFFFFF) !=
                             (p.window.contains({x, y}) ? p.inside : p.outside);
        EXPECT_EQ(wrong, 0);
    }
    EXPECT_EQ(screen.status_text().find("PGenerator 127.0.0.1:" + std::to_string(port) + " | "), 0u)
        << screen.status_text();
    // A refused command keeps the last patch and says why.
    EXPECT_EQ(client.ask(turner, "RGB=RECTANGLE;0,0;0;1,1,1;0,0,0;0,0;x"),
              "ERROR: size \"0,0\" is not 2 whole numbers from 1 to 16384" + end);
    EXPECT_NE(screen.status_text().find("| dropped: size \"0,0\""), std::string::npos);
    // Escape ends the server: the port is free again.
    press(key::Escape);
    EXPECT_FALSE(app.is_loaded<frmRemotePatch>());
    std::string error;
    EXPECT_TRUE(
        make_remote_session({RemoteRequest::Protocol::PGenerator, {"127.0.0.1", port}}, error, 0))
        << error;
}

} // namespace vx::test::calibration_entry
