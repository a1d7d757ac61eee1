// A calibration program driving the real program as its PGenerator under Xvfb: a stand-in
// client (tests/e2e/remote/pgenerator_standin.py) asks whether it is alive, sends full-field
// and window patches at 8 and 10 bits, asks for the quantisation range and probes for a
// generator on UDP; each answer is right and every pixel on the screen is the sent code.
#include "harness/e2e_session.h"
#include "remote_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace vx::e2e::pgenerator {
namespace {

namespace fs = std::filesystem;
using remote::free_port;
using remote::slurp;
using remote::wait_for_file;

const std::string kStandIn = std::string(VX_SOURCE_DIR) + "/tests/e2e/remote/pgenerator_standin.py";
const std::string kEnd = "\x02\r";

struct Step {
    std::string sent;
    std::string answer;
    // A pattern's window in pixels, its colour and the background's, as 0xRRGGBB; no window
    // for other commands.
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint32_t inside = 0, outside = 0;
    bool pattern() const { return x2 > x1; }
};

std::string rectangle(const char* kind, int w, int h, const std::string& colour,
                      const std::string& background, int x, int y) {
    return std::string("RGB=") + kind + ";" + std::to_string(w) + "," + std::to_string(h) + ";0;" +
           colour + ";" + background + ";" + std::to_string(x) + "," + std::to_string(y) + ";patch";
}

std::vector<Step> steps_for(int w, int h) {
    return {
        {"IS_ALIVE", "ALIVE" + kEnd},
        {rectangle("RECTANGLE", w, h, "235,16,128", "0,0,0", 0, 0), "OK" + kEnd, 0, 0, w, h,
         0xEB1080, 0},
        // 10-bit codes at the nearest 8-bit value; a window of a tenth in the middle.
        {rectangle("RECTANGLE10bit", w / 10, h / 10, "512,1023,4", "64,64,64", w * 9 / 20,
                   h * 9 / 20),
         "OK" + kEnd, w * 9 / 20, h * 9 / 20, w * 9 / 20 + w / 10, h * 9 / 20 + h / 10, 0x80FF01,
         0x101010},
        {"CMD:GET_QUANTIZATION_RANGE", "FULL" + kEnd},
        // A window that reaches past the screen is cut at its edge.
        {rectangle("RECTANGLE", w, h / 2, "1,2,3", "7,8,9", w / 4, h / 2), "OK" + kEnd, w / 4,
         h / 2, w, h, 0x010203, 0x070809},
        {"PROBE", "I am a PGenerator Vexilune"},
    };
}

int wrong_pixels(const Screenshot& s, const Step& st, int skip_bottom) {
    return remote::wrong_pixels(s, st.x1, st.y1, st.x2, st.y2, st.inside, st.outside, skip_bottom);
}

class PGeneratorE2e : public ::testing::TestWithParam<ScreenSpec> {};

TEST_P(PGeneratorE2e, AnswersEachCommandAndEveryPixelIsTheSentCode) {
    const ScreenSpec screen = GetParam();
    const fs::path dir =
        fs::temp_directory_path() /
        ("vx-pgenerator-" + std::to_string(::getpid()) + "-" + std::to_string(screen.height));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::vector<Step> steps = steps_for(screen.width, screen.height);
    {
        std::ofstream f(dir / "steps");
        for (const Step& s : steps) f << s.sent << "\n";
    }
    const int port = free_port();
    E2eSession session;
    ASSERT_EQ(session.start_display(screen), "");
    ASSERT_EQ(
        session.start_program({VX_PROGRAM, "--pgenerator", "127.0.0.1:" + std::to_string(port)}),
        "");
    ChildProcess client;
    ASSERT_EQ(client.start({"/usr/bin/python3", kStandIn, dir.string(), std::to_string(port)}, {},
                           "", ""),
              "");
    std::vector<double> latencies_ms;
    for (size_t n = 0; n < steps.size(); ++n) {
        const Step& st = steps[n];
        const std::string number = std::to_string(n);
        std::ofstream(dir / ("go." + number)) << "";
        if (st.pattern()) {
            // The patch's centre, polled with 1x1 reads, times its arrival on the screen.
            const int cx = (st.x1 + st.x2) / 2, cy = (st.y1 + st.y2) / 2;
            const auto limit = std::chrono::steady_clock::now() + 10s;
            while (session.x().pixel(cx, cy) != st.inside &&
                   std::chrono::steady_clock::now() < limit)
                std::this_thread::sleep_for(1ms);
            const double seen =
                std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
                    .count();
            ASSERT_TRUE(wait_for_file(dir / ("sent." + number), 10s)) << "step " << n;
            latencies_ms.push_back((seen - std::stod(slurp(dir / ("sent." + number)))) * 1000);
        }
        ASSERT_TRUE(wait_for_file(dir / ("answer." + number), 10s)) << "step " << n;
        EXPECT_EQ(slurp(dir / ("answer." + number)), st.answer) << st.sent;
        if (!st.pattern()) continue;
        const Screenshot shot = session.wait_for_screen(
            [&](const Screenshot& s) { return wrong_pixels(s, st, 40) == 0; });
        EXPECT_EQ(wrong_pixels(shot, st, 40), 0)
            << "step " << n << " " << session.save(shot, number);
    }
    std::sort(latencies_ms.begin(), latencies_ms.end());
    std::printf("command to screen at %s: median %.1f ms (of %zu, polled every 1 ms)\n",
                to_string(screen).c_str(), latencies_ms[latencies_ms.size() / 2],
                latencies_ms.size());
    // Escape ends the session: the main window comes back and nothing answers any more.
    session.x().key("Escape");
    const Screenshot main = session.wait_for_screen([&](const Screenshot& s) {
        return wrong_pixels(s, steps[4], 0) > screen.width * screen.height / 2;
    });
    EXPECT_GT(wrong_pixels(main, steps[4], 0), screen.width * screen.height / 2);
    EXPECT_TRUE(session.program().running());
    std::ofstream(dir / "quit") << "";
    client.stop(2s);
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Screens, PGeneratorE2e,
                         // One size: discovery's port is the protocol's own, so two programs
                         // at once would share it. 4K passes too: measured by hand.
                         ::testing::Values(ScreenSpec{1920, 1080, 24}),
                         [](const auto& i) { return to_string(i.param); });

// A port that cannot be had is refused on one line before anything opens.
TEST(PGeneratorE2eRefusal, APortTakenIsNamedAndNothingOpens) {
    test::LoopbackListener taken;
    const std::string port = std::to_string(taken.port());
    const fs::path err =
        fs::temp_directory_path() / ("vx-pgenerator-err-" + std::to_string(::getpid()));
    ChildProcess program;
    // No display at all: the refusal comes first.
    ASSERT_EQ(program.start({VX_PROGRAM, "--pgenerator", "127.0.0.1:" + port},
                            {{"DISPLAY", ":9999"}, {"SDL_AUDIODRIVER", "dummy"}}, "", err.string()),
              "");
    const auto status = program.wait_for_exit(20s);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 2);
    EXPECT_EQ(slurp(err), "vexilune: --pgenerator: cannot listen on 127.0.0.1:" + port +
                              ": Address already in use\n");
    fs::remove(err);
}

} // namespace
} // namespace vx::e2e::pgenerator
