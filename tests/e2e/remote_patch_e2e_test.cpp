// Calibration programs driving the real program under Xvfb: a stand-in Resolve program
// (tests/e2e/remote/resolve_standin.py) sends full-field, window and background patches at 8
// and 10 bits and every pixel on the screen is the sent code; the real ArgyllCMS's dispread
// measures a target through --argyll-web and the screen shows each of its patches.
#include "harness/e2e_session.h"
#include "remote_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <set>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace vx::e2e::remote_patch {
namespace {

namespace fs = std::filesystem;
const std::string kTools = std::string(VX_SOURCE_DIR) + "/tests/e2e/remote/";
using remote::free_port;
using remote::slurp;
using remote::wait_for_file;

struct Step {
    std::string xml;
    // The window in pixels, its colour and the background's, as 0xRRGGBB.
    int x1, y1, x2, y2;
    uint32_t inside, outside;
};

std::string code(const char* tag, int r, int g, int b, int bits) {
    return "<" + std::string(tag) + " red=\"" + std::to_string(r) + "\" green=\"" +
           std::to_string(g) + "\" blue=\"" + std::to_string(b) + "\" bits=\"" +
           std::to_string(bits) + "\"/>";
}

std::vector<Step> steps_for(int w, int h) {
    const auto px = [](double f, int n) { return static_cast<int>(std::nearbyint(f * n)); };
    return {
        {"<calibration>" + code("color", 235, 16, 128, 8) + "</calibration>", 0, 0, w, h, 0xEB1080,
         0},
        {"<calibration>" + code("color", 512, 1023, 4, 10) + code("background", 64, 64, 64, 10) +
             R"(<geometry x="0.4500" y="0.4500" cx="0.1000" cy="0.1000"/></calibration>)",
         px(0.45, w), px(0.45, h), px(0.55, w), px(0.55, h), 0x80FF01, 0x101010},
        {R"(<calibration><shapes><rectangle><color red="1" green="2" blue="3"/>)"
         R"(<geometry x="0.25" y="0.5" cx="0.5" cy="0.25"/></rectangle></shapes></calibration>)",
         px(0.25, w), px(0.5, h), px(0.75, w), px(0.75, h), 0x010203, 0},
        {"<calibration>" + code("color", 255, 255, 255, 8) + code("background", 7, 8, 9, 8) +
             R"(<geometry x="0" y="0" cx="1" cy="0.5"/></calibration>)",
         0, 0, w, px(0.5, h), 0xFFFFFF, 0x070809},
    };
}

int wrong_pixels(const Screenshot& s, const Step& st, int skip_bottom) {
    return remote::wrong_pixels(s, st.x1, st.y1, st.x2, st.y2, st.inside, st.outside, skip_bottom);
}

class ResolveE2e : public ::testing::TestWithParam<ScreenSpec> {};

TEST_P(ResolveE2e, EveryPixelIsTheSentCode) {
    const ScreenSpec spec = GetParam();
    const fs::path dir = fs::temp_directory_path() / ("vx-resolve-" + std::to_string(::getpid()) +
                                                      "-" + std::to_string(spec.height));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::vector<Step> steps = steps_for(spec.width, spec.height);
    {
        std::ofstream f(dir / "steps");
        for (const Step& s : steps) f << s.xml << "\n";
    }
    ChildProcess server;
    ASSERT_EQ(
        server.start({"/usr/bin/python3", kTools + "resolve_standin.py", dir.string()}, {}, "", ""),
        "");
    ASSERT_TRUE(wait_for_file(dir / "port", 10s));
    const std::string port = slurp(dir / "port");

    E2eSession session;
    ASSERT_EQ(session.start_display(spec), "");
    ASSERT_EQ(session.start_program({VX_PROGRAM, "--resolve", "127.0.0.1:" + port}), "");
    std::vector<double> latencies_ms;
    for (size_t n = 0; n < steps.size(); ++n) {
        const Step& st = steps[n];
        std::ofstream(dir / ("go." + std::to_string(n))) << "";
        // The patch's centre, polled with 1x1 reads, times its arrival on the screen.
        const int cx = (st.x1 + st.x2) / 2, cy = (st.y1 + st.y2) / 2;
        const auto limit = std::chrono::steady_clock::now() + 10s;
        while (session.x().pixel(cx, cy) != st.inside && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(1ms);
        const double seen =
            std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        ASSERT_TRUE(wait_for_file(dir / ("sent." + std::to_string(n)), 5s));
        latencies_ms.push_back((seen - std::stod(slurp(dir / ("sent." + std::to_string(n))))) *
                               1000);
        // Then the whole screen, the status line hidden for the last patch.
        if (n + 1 == steps.size()) session.x().key("Shift_L");
        const int skip = n + 1 == steps.size() ? 0 : 40;
        const Screenshot shot = session.wait_for_screen(
            [&](const Screenshot& s) { return wrong_pixels(s, st, skip) == 0; });
        EXPECT_EQ(wrong_pixels(shot, st, skip), 0)
            << "patch " << n << " " << session.save(shot, std::to_string(n));
    }
    std::sort(latencies_ms.begin(), latencies_ms.end());
    std::printf("arrival to screen at %s: median %.1f ms (of %zu, polled every 1 ms)\n",
                to_string(spec).c_str(), latencies_ms[latencies_ms.size() / 2],
                latencies_ms.size());
    // Escape ends the session and the main window comes back.
    session.x().key("Escape");
    const Screenshot main = session.wait_for_screen([&](const Screenshot& s) {
        return wrong_pixels(s, steps.back(), 0) > spec.width * spec.height / 2;
    });
    EXPECT_GT(wrong_pixels(main, steps.back(), 0), spec.width * spec.height / 2);
    EXPECT_TRUE(session.program().running());
    std::ofstream(dir / "quit") << "";
    server.stop(2s);
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Screens, ResolveE2e,
                         // 4K (3840x2160) passes too but takes 17 s here: measured by hand.
                         ::testing::Values(ScreenSpec{1024, 768, 24}, ScreenSpec{1920, 1080, 24}),
                         [](const auto& i) { return to_string(i.param); });

// The real ArgyllCMS measures a 12-patch target on its simulated instrument while the
// program shows its patches: dispread ends well, writes its .ti3, and each patch it asked
// for was on the screen.
TEST(ArgyllWebE2e, DispreadMeasuresEveryPatchTheProgramShows) {
    if (::access("/usr/bin/dispread", X_OK) != 0 || ::access("/usr/bin/targen", X_OK) != 0)
        GTEST_SKIP() << "ArgyllCMS is not installed (scripts/setup.sh installs it)";
    if (::geteuid() != 0) GTEST_SKIP() << "Argyll's device scan needs a private /dev (root)";
    constexpr int kW = 640, kH = 480;
    const fs::path dir = fs::temp_directory_path() / ("vx-argyll-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    E2eSession session;
    ASSERT_EQ(session.start_display({kW, kH, 24}), "");
    ChildProcess targen;
    ASSERT_EQ(targen.start({"/usr/bin/targen", "-d3", "-s4", "-g3", "-f0", "-e1", "-B0",
                            (dir / "t").string()},
                           {}, "", ""),
              "");
    ASSERT_TRUE(targen.wait_for_exit(30s));
    const int port = free_port();
    ChildProcess dispread;
    const std::string log = (dir / "dispread.log").string();
    ASSERT_EQ(dispread.start({kTools + "argyll-private-dev", "/usr/bin/dispread", "-v", "-dfake",
                              "-d1", "-dweb:" + std::to_string(port), (dir / "t").string()},
                             {{"ARGYLL_NOT_INTERACTIVE", "1"}, {"DISPLAY", session.display()}}, log,
                             log),
              "");
    // dispread makes its own patch window on the display; the program's covers it.
    std::this_thread::sleep_for(500ms);
    ASSERT_EQ(session.start_program(
                  {VX_PROGRAM, "--argyll-web", "http://127.0.0.1:" + std::to_string(port)}),
              "");
    // Every colour seen at the screen's centre while dispread runs.
    std::set<uint32_t> seen;
    const auto started = std::chrono::steady_clock::now();
    std::optional<ExitStatus> status;
    while (!(status = dispread.wait_for_exit(0ms)) &&
           std::chrono::steady_clock::now() - started < 90s) {
        seen.insert(session.x().pixel(kW / 2, kH / 2));
        std::this_thread::sleep_for(2ms);
    }
    const double minutes =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() / 60;
    ASSERT_TRUE(status) << "dispread did not end: " << read_file(log);
    EXPECT_EQ(status->code, 0) << read_file(log);
    ASSERT_TRUE(fs::exists(dir / "t.ti3")) << read_file(log);
    // The patches the target asked for, as the .ti1's first table lists them in RGB percent.
    std::ifstream ti1(dir / "t.ti1");
    std::set<uint32_t> asked;
    bool data = false;
    for (std::string line; std::getline(ti1, line);) {
        if (line == "BEGIN_DATA")
            data = true;
        else if (line == "END_DATA")
            break; // the first table is the patches
        else if (data) {
            std::istringstream f(line);
            int id;
            double r, g, b;
            f >> id >> r >> g >> b;
            const auto v = [](double pc) {
                return static_cast<uint32_t>(std::lround(pc / 100 * 255));
            };
            asked.insert(v(r) << 16 | v(g) << 8 | v(b));
        }
    }
    ASSERT_EQ(asked.size(), 12u) << slurp(dir / "t.ti1");
    for (uint32_t c : asked)
        EXPECT_TRUE(seen.count(c)) << std::hex << "patch " << c << " never shown";
    std::printf("ArgyllCMS: %zu patches in %.2f s: %.0f patches a minute\n", asked.size(),
                minutes * 60, static_cast<double>(asked.size()) / minutes);
    fs::remove_all(dir);
}

} // namespace
} // namespace vx::e2e::remote_patch
