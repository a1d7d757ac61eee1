// Image controls: a picture at its natural size or stretched, see-through where its mask
// says.
#include "runtime/controls/image_control.h"
#include "test_control_fixture.h"

namespace vx::testing::control_image {
namespace {

// The tests show one small picture on a green form and compare pixels, so a masked-out pixel is
// recognised by kBack showing through. SetUp registers the picture by name before each test body,
// which lets the layouts refer to it.
constexpr Colour kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kBack = RGB(0, 128, 0);

// 4 x 4: the left half red, the right half blue, the top-right quarter masked out.
Picture masked_picture() {
    Image img(4, 4, kRed);
    img.fill_rect({2, 0, 2, 4}, kBlue);
    // The mask has one byte per pixel, row by row: 1 shows the pixel and 0 hides it. Pixel (3, 1)
    // is entry 1 * 4 + 3 = 7.
    std::vector<uint8_t> mask(16, 1);
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) mask[static_cast<size_t>(y * 4 + x)] = 0;
    return Picture(img, mask, true);
}

class ImageTest : public ControlTest {
protected:
    void SetUp() override { register_picture("test-masked", masked_picture()); }
};

TEST_F(ImageTest, NaturalSizeTakesThePicturesSizeAndHonoursItsMask) {
    show("Begin Image img\n Left = 150\n Top = 150\n Width = 1500\n Height = 1500\n"
         " Picture = \"test-masked\"\nEnd\n",
         "&H00008000&");
    // The layout asks for 1500 twips, which is 100 pixels, but without Stretch the picture's 4 x 4
    // wins.
    EXPECT_EQ(ctl<ImageControl>("img").form_bounds(), (Rect{10, 10, 4, 4}));
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(12, 10), kBack);
    EXPECT_EQ(at(13, 11), kBack);
    EXPECT_EQ(at(12, 12), kBlue);
    EXPECT_EQ(at(14, 12), kBack) << "nothing beyond the picture";
}

TEST_F(ImageTest, StretchFillsTheControl) {
    show("Begin Image img\n Left = 150\n Top = 150\n Width = 120\n Height = 120\n Stretch = True\n"
         " Picture = \"test-masked\"\nEnd\n",
         "&H00008000&");
    // 120 twips are 8 pixels, so each picture pixel becomes a 2 x 2 block and the masked quarter
    // grows to 4 x 4 along with the colours.
    EXPECT_EQ(ctl<ImageControl>("img").form_bounds(), (Rect{10, 10, 8, 8}));
    EXPECT_EQ(count({10, 10, 4, 8}, kRed), 32);
    EXPECT_EQ(count({14, 10, 4, 4}, kBack), 16);
    EXPECT_EQ(count({14, 14, 4, 4}, kBlue), 16);
}

TEST_F(ImageTest, NewPictureReplacesTheOld) {
    show("Begin Image img\n Left = 150\n Top = 150\n Picture = \"test-masked\"\nEnd\n",
         "&H00008000&");
    ImageControl& img = ctl<ImageControl>("img");
    img.SetPicture(Picture(Image(2, 2, kBlue)));
    app.run_for(0);
    EXPECT_EQ(img.form_bounds(), (Rect{10, 10, 2, 2}));
    EXPECT_EQ(count({10, 10, 4, 4}, kBlue), 4);
    // The blue count alone proves little, since the old picture also showed 4 blue pixels. The
    // background must rise from the 4 masked pixels to 12, which shows that the 8 red ones were
    // erased.
    EXPECT_EQ(count({10, 10, 4, 4}, kBack), 12);
}

} // namespace
} // namespace vx::testing::control_image
