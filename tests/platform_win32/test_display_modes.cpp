/*
 * Checks the clean-up of the display modes that Windows reports: refresh rates that only mean
 * "default" become 0, and repeated modes are dropped. The last test applies the same rules to the
 * modes of the real display.
 */
#include "platform/win32/display_modes.h"

#include <gtest/gtest.h>

namespace vx::win32::display_modes_test {
namespace {

TEST(Win32DisplayModes, RatesOfZeroAndOneAreTheHardwaresDefault) {
    EXPECT_EQ(reported_refresh(0), 0);
    EXPECT_EQ(reported_refresh(1), 0);
    EXPECT_EQ(reported_refresh(2), 2);
    EXPECT_EQ(reported_refresh(60), 60);
}

TEST(Win32DisplayModes, RepeatedModesAreListedOnceInTheDriversOrder) {
    // The repeats are not neighbours, so comparing each mode with the one before it would not find
    // them. Seven entries become five; modes that differ only in depth or rate both stay.
    const std::vector<DisplayMode> listed = {
        {1920, 1080, 32, 0}, {1920, 1080, 16, 0}, {1920, 1080, 32, 0}, {1024, 768, 32, 60},
        {1920, 1080, 8, 0},  {1024, 768, 32, 75}, {1024, 768, 32, 60},
    };
    const std::vector<DisplayMode> want = {
        {1920, 1080, 32, 0}, {1920, 1080, 16, 0}, {1024, 768, 32, 60},
        {1920, 1080, 8, 0},  {1024, 768, 32, 75},
    };
    EXPECT_EQ(distinct_modes(listed), want);
    EXPECT_TRUE(distinct_modes({}).empty());
}

// The display the tests run on (wine's, or a real one) lists its current mode among its
// modes, each mode once.
TEST(Win32DisplayModes, TheCurrentModeIsAmongTheDevicesModes) {
    const std::vector<DisplayMode> modes = device_modes(L"");
    const DisplayMode now = device_current_mode(L"");
    ASSERT_FALSE(modes.empty());
    EXPECT_GT(now.width, 0);
    // Removing repeats again changes nothing, which shows that device_modes has already done it.
    EXPECT_EQ(distinct_modes(modes), modes);
    bool found = false;
    // The refresh rate is left out of the match, so a difference in the rate alone does not fail
    // the test.
    for (const DisplayMode& m : modes)
        found = found || (m.width == now.width && m.height == now.height &&
                          m.bits_per_pixel == now.bits_per_pixel);
    EXPECT_TRUE(found) << now.width << "x" << now.height << "x" << now.bits_per_pixel;
}

} // namespace
} // namespace vx::win32::display_modes_test
