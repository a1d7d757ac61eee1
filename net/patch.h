#pragma once
// What a calibration program asks the screen to show: a window of one colour over a
// background, placed by fractions of the screen. Code values are kept as sent, with their
// depth, so the screen can say when it had to round them.
#include <optional>
#include <string>

namespace vx::net {

struct CodeValues {
    int red = 0, green = 0, blue = 0;
    int bits = 8;
    friend bool operator==(const CodeValues&, const CodeValues&) = default;
};

// The nearest 8-bit value of a code value of that depth (an 8-bit one stays as it is).
int to_8_bit(int value, int bits);
CodeValues to_8_bit(const CodeValues& c);

// "512,512,512 (10-bit)".
std::string describe(const CodeValues& c);

// Fractions of the screen: (0, 0, 1, 1) is the whole screen.
struct Geometry {
    double x = 0, y = 0, cx = 1, cy = 1;
    friend bool operator==(const Geometry&, const Geometry&) = default;
};

// A window placed in the screen's pixels, by senders that know the screen's size; what
// falls outside the screen is cut off.
struct PixelWindow {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PixelWindow&, const PixelWindow&) = default;
};

struct Patch {
    CodeValues colour;
    // The rest of the screen; black when the sender gives none.
    std::optional<CodeValues> background;
    Geometry window;
    // When given, the window's place instead of `window`.
    std::optional<PixelWindow> pixels = std::nullopt;
    friend bool operator==(const Patch&, const Patch&) = default;
};

} // namespace vx::net
