// The program itself: it comes up on a real X server with the black-to-blue gradient behind
// its main window, ends normally on SIGTERM, and says in one line why when there is no
// display at all.
#include "harness/e2e_session.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace vx::e2e::foundation {
namespace {

// Blue level of each pixel row of a screen height pixels high: the background is 2001
// horizontal lines, line k in blue (k / 2000) * 255 at pixel row k * height / 2000 (both
// rounded to the nearest integer, halves to even), and where several lines fall on one
// row the last one drawn wins. -1 for a row no line reaches.
std::vector<int> gradient_rows(int height) {
    std::vector<int> blue(static_cast<size_t>(height), -1);
    for (int k = 0; k <= 2000; ++k) {
        const int row = static_cast<int>(std::nearbyint(static_cast<double>(k) * height / 2000.0));
        if (row >= 0 && row < height)
            blue[static_cast<size_t>(row)] =
                static_cast<int>(std::nearbyint(static_cast<double>(k) / 2000.0 * 255.0));
    }
    return blue;
}

bool inside(const std::vector<TopWindow>& windows, int x, int y) {
    for (const TopWindow& w : windows)
        if (x >= w.x && y >= w.y && x < w.x + w.width && y < w.y + w.height) return true;
    return false;
}

// The main window's controls (toolbar, title, buttons) sit on the gradient and its status
// bar covers the bottom rows; everything else is background.
constexpr int kMaxStatusBarRows = 48;
constexpr int kMinMatching = 8;

// Where the screen is not the gradient background, as a sentence; empty when it is.
// Every row above the status bar must show its exact gradient colour on at least a few
// pixels, whatever controls and other windows of the program (the help viewer) cover the
// rest: a row mapping off by one row shows a neighbouring row's colour, which differs on
// about a third of the rows, and leaves those rows without a single right pixel.
std::string gradient_difference(const Screenshot& s, const std::vector<TopWindow>& above) {
    const std::vector<int> blue = gradient_rows(s.height);
    std::vector<std::string> row_fault(static_cast<size_t>(s.height));
    for (int y = 0; y < s.height; ++y) {
        const auto want = static_cast<uint32_t>(blue[static_cast<size_t>(y)]);
        int visible = 0, matching = 0;
        for (int x = 0; x < s.width; ++x) {
            if (inside(above, x, y)) continue;
            ++visible;
            matching += s.at(x, y) == want;
        }
        if (blue[static_cast<size_t>(y)] >= 0 && matching < std::min(kMinMatching, visible)) {
            std::ostringstream m;
            m << "row " << y << ": only " << matching << " of " << visible
              << " pixels are RGB(0, 0, " << want << ")";
            row_fault[static_cast<size_t>(y)] = m.str();
        }
    }
    int status_bar = s.height; // first row of the bottom band that is not background
    while (status_bar > 0 && !row_fault[static_cast<size_t>(status_bar) - 1].empty()) --status_bar;
    if (s.height - status_bar > kMaxStatusBarRows)
        return "the bottom " + std::to_string(s.height - status_bar) +
               " rows are not the gradient; " + row_fault[static_cast<size_t>(status_bar)];
    for (int y = 0; y < status_bar; ++y)
        if (!row_fault[static_cast<size_t>(y)].empty()) return row_fault[static_cast<size_t>(y)];
    return {};
}

class Foundation : public ::testing::TestWithParam<ScreenSpec> {
protected:
    E2eSession session_;
};

TEST_P(Foundation, ShowsTheBlueGradientAndEndsWithStatusZeroOnSigterm) {
    const ScreenSpec screen = GetParam();
    ASSERT_EQ(session_.start_display(screen), "");
    ASSERT_EQ(session_.start_program({VX_PROGRAM}), "");

    const auto main_window = session_.wait_for_window(
        [&](const TopWindow& w) {
            return w.x == 0 && w.y == 0 && w.width == screen.width && w.height == screen.height;
        },
        20s);
    ASSERT_TRUE(main_window) << "no full-screen window; stderr: " << session_.program_stderr();
    // The windows stacked over the main window.
    auto windows_above = [&] {
        std::vector<TopWindow> all = session_.x().top_windows(), above;
        bool over = false;
        for (const TopWindow& w : all) {
            if (over) above.push_back(w);
            over = over || w.id == main_window->id;
        }
        return above;
    };
    // The splash comes first; the gradient is the main window's once it is gone.
    std::vector<TopWindow> above;
    const Screenshot shot = session_.wait_for_screen(
        [&](const Screenshot& s) {
            above = windows_above();
            return gradient_difference(s, above).empty();
        },
        20s);
    session_.save(shot, "gradient");
    const std::vector<int> blue = gradient_rows(screen.height);
    ASSERT_EQ(blue.front(), 0);
    ASSERT_EQ(blue.back(), 255);
    EXPECT_EQ(gradient_difference(shot, above), "") << "stderr: " << session_.program_stderr();
    // Another window covering most of the screen would leave too little to check.
    EXPECT_FALSE(inside(above, 0, 0));
    EXPECT_FALSE(inside(above, 0, screen.height - kMaxStatusBarRows - 1));
    EXPECT_EQ(shot.at(0, 0), 0x000000u);

    session_.program().signal(SIGTERM);
    const auto status = session_.program().wait_for_exit(2s);
    ASSERT_TRUE(status) << "still running 2 s after SIGTERM";
    EXPECT_TRUE(status->exited && status->code == 0)
        << status->describe() << "; stderr: " << session_.program_stderr();
}

INSTANTIATE_TEST_SUITE_P(Screens, Foundation,
                         ::testing::Values(ScreenSpec{1024, 768, 24}, ScreenSpec{1366, 768, 24}),
                         [](const auto& info) { return to_string(info.param); });

TEST(FoundationWithoutDisplay, SaysWhyInOneLineAndEndsWithAnError) {
    // A display number nobody serves.
    int n = 300;
    for (struct stat st{}; n < 400; ++n)
        if (lstat(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), &st) != 0) break;
    std::string display = ":";
    display += std::to_string(n);
    E2eSession session;
    ASSERT_EQ(session.start_program({VX_PROGRAM}, {{"DISPLAY", display}}), "");
    const auto status = session.program().wait_for_exit(5s);
    ASSERT_TRUE(status) << "still running 5 s without a display";
    EXPECT_TRUE(status->exited && status->code != 0) << status->describe();

    const std::string err = session.program_stderr();
    EXPECT_EQ(err.rfind("vexilune: cannot open the display: ", 0), 0u) << err;
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.back(), '\n');
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

} // namespace
} // namespace vx::e2e::foundation
