/*
 * Checks how a frame is copied into SDL surfaces of different pixel formats, and how many bits a
 * format takes up in storage. Each copy test makes a surface filled with a marker value, calls
 * copy_frame, and reads the stored pixels back with raw, so both wrong colours and pixels that
 * were missed or wrongly touched show up. True colour must come through exactly, while 5-6-5 keeps
 * the top bits of each channel. The surfaces live in memory only, so no window is opened.
 */
#include "platform/sdl/sdl_pixels.h"

#include <gtest/gtest.h>
#include <memory>

namespace vx::sdl::pixels {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The caller owns the surface through the returned pointer, which frees it at the end of the
// scope.
SurfacePtr make_surface(int w, int h, Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, SDL_BITSPERPIXEL(format), format);
    // A two-byte surface stores only the low half of this value, 0x5A5A, so tests read the marker
    // back instead of comparing with the constant.
    SDL_FillRect(s, nullptr, 0x5A5A5A5A); // anything not in the frame
    return {s, &SDL_FreeSurface};
}

// Reads the stored value of one pixel without converting it. It handles pixels of two and four
// bytes, the sizes these tests create.
Uint32 raw(SDL_Surface* s, int x, int y) {
    // The pitch counts bytes and may include padding, so the row is found by byte address before
    // the pointer is cast to the pixel type.
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    switch (s->format->BytesPerPixel) {
    case 2:
        return reinterpret_cast<const Uint16*>(row)[x];
    default:
        return reinterpret_cast<const Uint32*>(row)[x];
    }
}

// Levels that catch rounding instead of truncation and channel mix-ups.
Image sample_frame() {
    Image img(4, 2);
    img.set(0, 0, RGB(255, 255, 255));
    img.set(1, 0, RGB(0, 0, 255));
    // 7 >> 3 and 3 >> 2 are both 0, whereas rounding to the nearest step would give 1.
    img.set(2, 0, RGB(7, 3, 7));      // just below one 5-bit / 6-bit step
    img.set(3, 0, RGB(132, 130, 12)); // 10000100 10000010 00001100
    img.set(0, 1, RGB(1, 2, 3));
    img.set(1, 1, RGB(255, 0, 0));
    img.set(2, 1, RGB(0, 255, 0));
    img.set(3, 1, RGB(254, 253, 252));
    return img;
}

TEST(CopyFrame, TrueColourSurfacesGetTheExactPixels) {
    const Image frame = sample_frame();
    for (Uint32 format :
         {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR888, SDL_PIXELFORMAT_ARGB8888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        auto s = make_surface(4, 2, format);
        copy_frame(frame, frame.rect(), s.get());
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                Uint8 r, g, b, a;
                // Decoding by the surface's own format lets one expectation serve every channel
                // order. For formats without alpha SDL reports 255, so the alpha check only bites
                // for ARGB8888.
                SDL_GetRGBA(raw(s.get(), x, y), s->format, &r, &g, &b, &a);
                EXPECT_EQ(RGB(r, g, b), frame.at(x, y)) << x << "," << y;
                EXPECT_EQ(a, 255); // a window with an alpha channel must stay opaque
            }
    }
}

TEST(CopyFrame, SixteenBitSurfacesKeepTheTopBitsOfEachChannel) {
    const Image frame = sample_frame();
    auto s = make_surface(4, 2, SDL_PIXELFORMAT_RGB565);
    copy_frame(frame, frame.rect(), s.get());
    // Red takes the top five bits, green the middle six and blue the low five. For (132, 130, 12)
    // that is 16, 32 and 1, packed as 0x8000 + 0x0400 + 0x0001 = 0x8401.
    auto rgb565 = [](unsigned r, unsigned g, unsigned b) {
        return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
    };
    EXPECT_EQ(raw(s.get(), 0, 0), 0xFFFFu);
    EXPECT_EQ(raw(s.get(), 1, 0), 0x001Fu);
    EXPECT_EQ(raw(s.get(), 2, 0), rgb565(7, 3, 7)); // 0: truncated, not rounded up
    EXPECT_EQ(raw(s.get(), 2, 0), 0u);
    EXPECT_EQ(raw(s.get(), 3, 0), rgb565(132, 130, 12));
    EXPECT_EQ(raw(s.get(), 1, 1), 0xF800u);
    EXPECT_EQ(raw(s.get(), 2, 1), 0x07E0u);
    // The levels 254, 253 and 252 lose only their low bits and become 31, 63 and 31, the same
    // value as white.
    EXPECT_EQ(raw(s.get(), 3, 1), rgb565(254, 253, 252));
}

TEST(CopyFrame, OnlyTheRectangleChangesAndEverythingIsClipped) {
    // Levels that 5-6-5 holds exactly, so one expectation serves both formats.
    Image frame(6, 5, RGB(8, 20, 24));
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB565}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        // The surface is smaller than the frame on one side and larger on the other.
        auto s = make_surface(4, 8, format);
        // Read before the copy, this is the marker as the current format stores it.
        const Uint32 untouched = raw(s.get(), 0, 0);
        // The rectangle is x, y, width and height. The frame is 6 by 5 and the surface 4 by 8, so
        // what remains of it is columns 2 to 3 and rows 1 to 4.
        copy_frame(frame, {2, 1, 100, 100}, s.get());
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool inside = x >= 2 && y >= 1 && y < 5;
                if (inside) {
                    Uint8 r, g, b;
                    SDL_GetRGB(raw(s.get(), x, y), s->format, &r, &g, &b);
                    EXPECT_EQ(RGB(r, g, b), RGB(8, 20, 24)) << x << "," << y;
                } else {
                    EXPECT_EQ(raw(s.get(), x, y), untouched) << x << "," << y;
                }
            }
        copy_frame(frame, {-5, -5, 3, 3}, s.get()); // wholly outside: nothing happens
        copy_frame(frame, {0, 0, 0, 0}, s.get());
        EXPECT_EQ(raw(s.get(), 0, 0), untouched);
    }
}

// The count is of the bits a pixel occupies, not of its colour bits: RGB888 has 24 colour bits in
// a 32-bit word, and RGB555 has 15 in 16. RGB24 is packed into three bytes and so stays 24.
TEST(StorageBits, TrueColourIsThirtyTwoAsOnWindows) {
    EXPECT_EQ(storage_bits_per_pixel(SDL_PIXELFORMAT_RGB888), 32);
    EXPECT_EQ(storage_bits_per_pixel(SDL_PIXELFORMAT_ARGB8888), 32);
    EXPECT_EQ(storage_bits_per_pixel(SDL_PIXELFORMAT_RGB24), 24);
    EXPECT_EQ(storage_bits_per_pixel(SDL_PIXELFORMAT_RGB565), 16);
    EXPECT_EQ(storage_bits_per_pixel(SDL_PIXELFORMAT_RGB555), 16);
    EXPECT_EQ(storage_bits_per_pixel(SDL_PIXELFORMAT_INDEX8), 8);
    EXPECT_EQ(storage_bits_per_pixel(SDL_PIXELFORMAT_INDEX4LSB), 4);
}

} // namespace
} // namespace vx::sdl::pixels
