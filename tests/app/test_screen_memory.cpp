// What each screen costs in pixels while it opens, shows and goes back to the main window,
// where the window lends its own pixels: the screen in front draws into them, so no screen
// may hold a frame of its own even for a moment (a full-screen frame at 4K is 33 MB).
#include "runtime/pixel_memory.h"
#include "screen_fixture.h"

#include <gtest/gtest.h>

namespace vx::screen_memory {
namespace {

struct MemoryCase {
    const char* screen;
    DisplayMode mode;
};

void PrintTo(const MemoryCase& c, std::ostream* os) {
    *os << c.screen << " at " << c.mode.width << "x" << c.mode.height;
}

std::vector<MemoryCase> every_screen_at_two_sizes() {
    register_program(); // the screen table is filled by then
    std::vector<MemoryCase> cases;
    for (const ScreenRow& row : screen_rows())
        for (DisplayMode mode : {DisplayMode{1600, 900, 32, 60}, DisplayMode{1920, 1080, 32, 60}})
            cases.push_back({row.name.c_str(), mode});
    return cases;
}

class ScreenMemory : public ::testing::TestWithParam<MemoryCase>, public test::ScreenFixture {
public:
    ScreenMemory() : ScreenFixture(GetParam().mode) { platform.set_window_pixels_offered(true); }
};

size_t frame_bytes(const DisplayMode& m) {
    return size_t{4} * m.width * m.height;
}

// The window's pixels and the headless screen's copy of them are there before the screen
// opens; beyond them, opening it, showing it and Escape back may cost a small part of a frame
// (a panel's own images, a picture), never a frame. A screen in a window of its own (the
// display modes, About) has that window's pixels and its own image besides, still less than
// a frame.
TEST_P(ScreenMemory, OpeningAndLeavingAScreenHoldsNoFrameOfItsOwn) {
    main().Show();
    app.run_for(0);
    const size_t before = pixel_bytes_in_use();
    reset_pixel_bytes_peak();
    const Form& screen = open(GetParam().screen);
    const DisplayMode& mode = GetParam().mode;
    const bool full_screen =
        screen.pixel_width() == mode.width && screen.pixel_height() == mode.height;
    advance(50);
    key(key::Escape);
    advance(50);
    const size_t extra = pixel_bytes_peak() - before;
    EXPECT_LT(extra, full_screen ? frame_bytes(mode) / 2 : frame_bytes(mode))
        << extra / 1024 << " KiB beyond what the main window held";
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenMemory,
                         ::testing::ValuesIn(every_screen_at_two_sizes()),
                         [](const ::testing::TestParamInfo<MemoryCase>& info) {
                             return std::string(info.param.screen) + "_" +
                                    std::to_string(info.param.mode.width);
                         });

// The chart is 809 x 609 pixels (about 2 MB). It only fills the screen's background, so it
// goes onto the window's pixels as it is unpacked: every visit costs its time, none keeps it.
class TestChartMemory : public ::testing::Test, public test::ScreenFixture {
public:
    TestChartMemory() : ScreenFixture(DisplayMode{1920, 1080, 32, 60}) {
        platform.set_window_pixels_offered(true);
    }
};

TEST_F(TestChartMemory, TheChartIsNeverUnpackedWhole) {
    main().Show();
    app.run_for(0);
    const size_t before = pixel_bytes_in_use();
    reset_pixel_bytes_peak();
    for (int visit = 0; visit < 2; ++visit) {
        key(key::F8);
        advance(50);
        key(key::Escape);
        advance(50);
    }
    const size_t chart_bytes = size_t{4} * 809 * 609;
    EXPECT_LT(pixel_bytes_peak() - before, chart_bytes / 4);
    EXPECT_LE(pixel_bytes_in_use(), before);
}

} // namespace
} // namespace vx::screen_memory
