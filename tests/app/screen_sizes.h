#pragma once
// The screen sizes every pattern is checked at: an odd size just above the geometry scale,
// the two common laptop sizes and 4K.
#include "runtime/platform.h"

#include <gtest/gtest.h>

#include <string>

namespace vx::test {

inline const auto kPatternScreenSizes =
    ::testing::Values(DisplayMode{801, 601, 32, 60}, DisplayMode{1024, 768, 32, 60},
                      DisplayMode{1366, 768, 32, 60}, DisplayMode{3840, 2160, 32, 60});

inline std::string screen_size_name(const ::testing::TestParamInfo<DisplayMode>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

} // namespace vx::test
