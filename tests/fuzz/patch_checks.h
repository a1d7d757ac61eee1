#pragma once
// What every patch a network parser lets through must be: code values inside their depth.
#include "net/patch.h"

namespace vx::fuzz {

inline bool codes_in_range(const net::CodeValues& c) {
    if (c.bits != 8 && c.bits != 10) return false;
    const int top = (1 << c.bits) - 1;
    return c.red >= 0 && c.red <= top && c.green >= 0 && c.green <= top && c.blue >= 0 &&
           c.blue <= top;
}

} // namespace vx::fuzz
