#pragma once
// Every conversion of a real to an integer goes through here: nearest, halves to the
// even neighbour, after double-precision arithmetic (90 * 2.55 gives 229).
#include <cmath>
#include <cstdint>
#include <limits>

namespace vx {

inline double round_half_even(double v) {
    double r = std::round(v); // halves away from zero
    if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
    return r;
}

// Out-of-range values saturate instead of wrapping: a wrapped coordinate would draw a
// stray line across the screen.
template <class Int> Int round_to(double v) {
    if (std::isnan(v)) return 0;
    double r = round_half_even(v);
    if (r <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    if (r >= static_cast<double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(r);
}

inline int16_t CInt(double v) {
    return round_to<int16_t>(v);
}
inline int32_t CLng(double v) {
    return round_to<int32_t>(v);
}

} // namespace vx
