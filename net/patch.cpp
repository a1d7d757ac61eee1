#include "net/patch.h"

namespace vx::net {

// Exact in integers: 255 * v / (2^bits - 1), nearest (a 10-bit value never falls on a half).
int to_8_bit(int value, int bits) {
    if (bits == 8) return value;
    const long long top = (1LL << bits) - 1;
    return static_cast<int>((2LL * value * 255 + top) / (2 * top));
}

CodeValues to_8_bit(const CodeValues& c) {
    return {to_8_bit(c.red, c.bits), to_8_bit(c.green, c.bits), to_8_bit(c.blue, c.bits), 8};
}

std::string describe(const CodeValues& c) {
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) +
           " (" + std::to_string(c.bits) + "-bit)";
}

} // namespace vx::net
