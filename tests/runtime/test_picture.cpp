/*
 * Checks how a Picture turns its image and mask into sizes and opacity, then sends pictures
 * through pack_picture and unpack_picture and compares the results. The packed bytes go back
 * together with a width, a height and a mask flag supplied by the caller, so unpacking has to
 * check the bytes against all three. A refusal is seen from outside as a Picture without an image
 * plus a non-empty error string.
 */
#include "runtime/picture.h"

#include <gtest/gtest.h>

#include <vector>

namespace vx::picture {
namespace {

TEST(Picture, HiMetricSizeIsRoundedAt96Dpi) {
    // One pixel at 96 dpi is 2540 / 96 hundredths of a millimetre, so 16 pixels give 423.33 and
    // round down while 32 round up.
    Picture p(Image(32, 16));
    EXPECT_EQ(p.width_himetric(), 847); // 846.67
    EXPECT_EQ(p.height_himetric(), 423);
    EXPECT_EQ(Picture(Image(3, 1)).width_himetric(), 79); // 79.375
    EXPECT_FALSE(Picture().has_image());
    EXPECT_EQ(Picture().width_himetric(), 0);
}

TEST(Picture, MaskMustMatchTheImage) {
    Picture ok(Image(2, 1), {1, 0}, true);
    EXPECT_TRUE(ok.opaque_at(0, 0));
    EXPECT_FALSE(ok.opaque_at(1, 0));
    EXPECT_TRUE(ok.is_icon());
    // Four pixels need four mask bytes. With two, the whole mask is dropped and every pixel counts
    // as opaque, so (1, 1) never reads past the end.
    Picture wrong(Image(2, 2), {1, 0}, true);
    EXPECT_TRUE(wrong.mask().empty());
    EXPECT_TRUE(wrong.opaque_at(1, 1));
}

// Pixels with every byte in use (the top byte included) and a mask, at odd sizes.
Picture sample(int w, int h, bool masked) {
    Image img(w, h);
    std::vector<uint8_t> mask;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The multiplier is odd, so the products modulo 2^32 differ for different pixel
            // positions and a swapped or shifted pixel shows up.
            img.row(y)[x] = static_cast<Pixel>(0x9E3779B9u * static_cast<uint32_t>(y * w + x + 1));
            // Pixels whose x + y divides by 3 are transparent: a 3 x 2 picture gets 0 1 1 / 1 1 0.
            if (masked) mask.push_back((x + y) % 3 != 0);
        }
    return Picture(std::move(img), std::move(mask), false);
}

TEST(PackedPicture, UnpacksToTheSamePixelsAndMask) {
    struct Case {
        int w, h;
        bool masked;
    };
    for (const Case c :
         {Case{1, 1, false}, Case{3, 2, true}, Case{809, 609, false}, Case{33, 17, true}}) {
        const Picture p = sample(c.w, c.h, c.masked);
        const std::vector<uint8_t> packed = pack_picture(p.image(), p.mask());
        std::string error;
        const Picture back =
            unpack_picture(packed.data(), packed.size(), c.w, c.h, c.masked, error);
        ASSERT_EQ(error, "") << c.w << "x" << c.h;
        // The sizes are asserted before the loops below, which index both images with c.w and c.h.
        ASSERT_EQ(back.width_px(), c.w);
        ASSERT_EQ(back.height_px(), c.h);
        EXPECT_EQ(back.mask(), p.mask()) << c.w << "x" << c.h;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                ASSERT_EQ(back.image().row(y)[x], p.image().row(y)[x]) << x << "," << y;
    }
}

// Bytes that do not hold exactly the pixels asked for give no picture and say why.
TEST(PackedPicture, RefusesBytesThatAreNotThePicture) {
    const Picture p = sample(4, 3, true);
    const std::vector<uint8_t> packed = pack_picture(p.image(), p.mask());
    std::vector<uint8_t> damaged = packed;
    // Flipping all eight bits guarantees that the byte really changes.
    damaged[damaged.size() / 2] ^= 0xFF;
    const std::vector<uint8_t> cut(packed.begin(), packed.begin() + packed.size() / 2);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int w, h;
        bool masked;
    };
    // The packed picture has 12 pixels; 5 x 3 asks for 15 and 3 x 3 for 9. The corrupt size asks
    // for 2^28 pixels, far more than these few bytes were packed from.
    const Case cases[] = {
        {"damaged", damaged, 4, 3, true},
        {"cut short", cut, 4, 3, true},
        {"more pixels than packed", packed, 5, 3, true},
        {"fewer pixels than packed", packed, 3, 3, true},
        {"no mask where one is packed", packed, 4, 3, false},
        {"no size", packed, 0, 3, true},
        {"a corrupt size", packed, 1 << 14, 1 << 14, true},
        {"nothing", {}, 4, 3, true},
    };
    for (const Case& c : cases) {
        // A fresh string for each case keeps an earlier message from passing for this one.
        std::string error;
        const Picture back =
            unpack_picture(c.bytes.data(), c.bytes.size(), c.w, c.h, c.masked, error);
        EXPECT_FALSE(back.has_image()) << c.what;
        EXPECT_NE(error, "") << c.what;
    }
}

} // namespace
} // namespace vx::picture
