// The button's painting, checked on the pixels of its own image: shapes with exclusive
// edges and flood fills from the surface's corner, tabs and frames, captions placed in the
// right rectangle with the right flags, pictures, looks and the disabled state.
#include "widget_test_support.h"

#include <cmath>

namespace vx::multibutton_render {
namespace {

constexpr Colour BACK = RGB(10, 20, 30);
constexpr Colour OUTLINE = RGB(200, 0, 0);
constexpr Colour FILL = RGB(0, 150, 0);
constexpr Colour TEXT = RGB(0, 0, 250);
constexpr Colour HOVER_OUTLINE = RGB(201, 1, 1), HOVER_FILL = RGB(1, 151, 1),
                 HOVER_TEXT = RGB(1, 1, 251);
constexpr Colour ACTIVE_OUTLINE = RGB(202, 2, 2), ACTIVE_FILL = RGB(2, 152, 2),
                 ACTIVE_TEXT = RGB(2, 2, 252);
constexpr Colour CHECKED_OUTLINE = RGB(203, 3, 3), CHECKED_FILL = RGB(3, 153, 3),
                 CHECKED_TEXT = RGB(3, 3, 253);
constexpr Colour PIC = RGB(255, 128, 0);

using Ink = std::set<std::pair<int, int>>;

class Render : public test::HostTest {
protected:
    // A button with one distinct colour per role and look, and no caption.
    MultiButton& button(Rect bounds) {
        MultiButton& b = host().add("cmd" + std::to_string(++count_), bounds);
        b.SetBackColor(BACK);
        b.SetBorderColor(OUTLINE);
        b.SetFillColor(FILL);
        b.SetForeColor(TEXT);
        b.SetHoverBorderColor(HOVER_OUTLINE);
        b.SetHoverFillColor(HOVER_FILL);
        b.SetHoverForeColor(HOVER_TEXT);
        b.SetActiveBorderColor(ACTIVE_OUTLINE);
        b.SetActiveFillColor(ACTIVE_FILL);
        b.SetActiveForeColor(ACTIVE_TEXT);
        b.SetCheckedBorderColor(CHECKED_OUTLINE);
        b.SetCheckedFillColor(CHECKED_FILL);
        b.SetCheckedForeColor(CHECKED_TEXT);
        b.SetCaption("");
        return b;
    }
    static const Image& img(MultiButton& b) { return b.hDC().image(); }
    static Ink ink(MultiButton& b, Colour c) { return test::pixels_of(img(b), c); }
    // Where the runtime puts text in rect with flags on a surface of b's size and font.
    static Ink expected_text(MultiButton& b, const std::string& text, Rect rect, unsigned flags) {
        Ink want = test::text_ink(b.hDC().pixel_width(), b.hDC().pixel_height(), b.Font(), text,
                                  rect, flags);
        EXPECT_FALSE(want.empty()) << text; // else a missing caption would pass
        return want;
    }
    // Half a text line of b's font, the depth of a frame's border line.
    static int half_line(MultiButton& b) { return CLng(b.hDC().TextHeight("Xy") / 2); }
    int count_ = 0;
};

TEST_F(Render, ExampleButtonInTheNormalLook) {
    MultiButton& b = button({0, 0, 73, 21});
    b.SetCornerRadius(10);
    b.SetCaption("OK");
    const Image& im = img(b);
    // Cleared to BackColor outside the rounded corners (right and bottom edges exclusive).
    for (auto [x, y] : {std::pair{0, 0}, {72, 0}, {0, 20}, {72, 20}}) EXPECT_EQ(im.at(x, y), BACK);
    for (auto [x, y] : {std::pair{36, 0}, {36, 20}, {0, 10}, {72, 10}})
        EXPECT_EQ(im.at(x, y), OUTLINE);
    for (auto [x, y] : {std::pair{1, 10}, {71, 10}, {36, 1}, {36, 19}})
        EXPECT_EQ(im.at(x, y), FILL);
    // Centred, vertically centred, single line (0x25) in (1, 0)-(74, 20).
    const Ink want = expected_text(b, "OK", Rect::from_edges(1, 0, 74, 20), 0x25);
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(ink(b, TEXT), want);
}

TEST_F(Render, ExampleButtonInThePressedLook) {
    MultiButton& b = button({100, 50, 73, 21});
    b.SetCornerRadius(10);
    b.SetCaption("OK");
    show();
    move_to(b, 10, 10);
    platform.press_mouse(mouse::Left);
    app.run_for(0);
    const Image& im = img(b);
    EXPECT_EQ(im.at(0, 0), BACK);
    EXPECT_EQ(im.at(36, 0), ACTIVE_OUTLINE);
    EXPECT_EQ(im.at(1, 10), ACTIVE_FILL);
    // The caption moves one pixel right and down: (2, 1)-(75, 21).
    EXPECT_EQ(ink(b, ACTIVE_TEXT), expected_text(b, "OK", Rect::from_edges(2, 1, 75, 21), 0x25));
    // And the screen shows it.
    EXPECT_EQ(platform.screen().at(100 + 36, 50), ACTIVE_OUTLINE);
}

// A square box: every edge pixel, corners included, in the outline; the rest filled.
TEST_F(Render, SquareBoxOutlinesEveryEdgePixelAtAnySize) {
    for (Size s : {Size{73, 21}, Size{74, 22}, Size{5, 3}, Size{801, 37}, Size{113, 601}}) {
        MultiButton& b = button({0, 0, s.width, s.height});
        const Image& im = img(b);
        int outline = 0, fill = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                const bool edge = x == 0 || y == 0 || x == s.width - 1 || y == s.height - 1;
                EXPECT_EQ(im.at(x, y), edge ? OUTLINE : FILL)
                    << s.width << "x" << s.height << " at " << x << "," << y;
                (edge ? outline : fill)++;
            }
        EXPECT_EQ(outline, 2 * s.width + 2 * s.height - 4);
    }
}

TEST_F(Render, RoundedBoxIsFilledInsideItsOutlineOnly) {
    for (Size s : {Size{73, 21}, Size{120, 37}, Size{41, 41}}) {
        MultiButton& b = button({0, 0, s.width, s.height});
        b.SetCornerRadius(10);
        const Image& im = img(b);
        EXPECT_EQ(im.at(0, 0), BACK);
        EXPECT_EQ(im.at(s.width - 1, s.height - 1), BACK);
        EXPECT_EQ(im.at(s.width / 2, 0), OUTLINE);
        EXPECT_EQ(im.at(s.width / 2, s.height - 1), OUTLINE);
        EXPECT_EQ(im.at(s.width / 2, s.height / 2), FILL);
        EXPECT_EQ(im.at(1, s.height / 2), FILL);
        EXPECT_EQ(im.at(s.width - 2, s.height / 2), FILL);
    }
}

TEST_F(Render, NoFillLeavesTheInsideInBackColor) {
    for (int radius : {0, 10}) {
        MultiButton& b = button({0, 0, 73, 21});
        b.SetCornerRadius(static_cast<int16_t>(radius));
        b.SetFillColor(kNoColour);
        EXPECT_EQ(img(b).at(36, 10), BACK) << radius;
        EXPECT_EQ(img(b).at(1, 10), BACK) << radius;
        EXPECT_EQ(img(b).at(36, 0), OUTLINE) << radius;
        EXPECT_TRUE(ink(b, FILL).empty()) << radius;
    }
}

TEST_F(Render, FloodFillFindsNothingWhenBackColorIsTheOutline) {
    MultiButton& rounded = button({0, 0, 73, 21});
    rounded.SetCornerRadius(10);
    rounded.SetBackColor(OUTLINE);
    EXPECT_TRUE(ink(rounded, FILL).empty());
    EXPECT_EQ(img(rounded).at(36, 10), OUTLINE);
    // A tab is flood-filled too.
    MultiButton& tab = button({0, 30, 73, 21});
    tab.SetBorderStyle(1);
    tab.SetBackColor(OUTLINE);
    EXPECT_TRUE(ink(tab, FILL).empty());
    // Square corners fill with a rectangle before the outline: the fill is there.
    MultiButton& square = button({0, 60, 73, 21});
    square.SetBackColor(OUTLINE);
    EXPECT_EQ(img(square).at(36, 10), FILL);
}

TEST_F(Render, FramesLeaveAHalfLineStripAndGapTheBorderForTheCaption) {
    MultiButton& top = button({0, 0, 150, 60});
    top.SetButtonMode(button_mode::Frame); // VerticalAlignment 1 becomes 0
    top.SetAlignment(0);
    top.SetCaption("Colour");
    const int t = half_line(top);
    ASSERT_GT(t, 2);
    const int tw = CLng(top.hDC().TextWidth("Colour"));
    const Image& im = img(top);
    // Strip above the box, then the top border on row t, interrupted from c - 1 = 5 up to
    // int(c + TW + 2) exclusive, c = 6 for a left-aligned frame caption.
    for (int y = 0; y < t; ++y) EXPECT_EQ(im.at(0, y), BACK) << y;
    EXPECT_EQ(im.at(0, t), OUTLINE);
    EXPECT_EQ(im.at(4, t), OUTLINE);
    EXPECT_EQ(im.at(5, t), BACK);
    EXPECT_EQ(im.at(6 + tw + 1, t), BACK);
    EXPECT_EQ(im.at(6 + tw + 2, t), OUTLINE);
    EXPECT_EQ(im.at(149, t), OUTLINE);
    EXPECT_EQ(im.at(0, 59), OUTLINE);
    EXPECT_EQ(im.at(75, 59), OUTLINE);
    EXPECT_EQ(im.at(75, 40), FILL);
    // Left, top, single line (0x20) in (6, 0)-(6 + 148, 59).
    EXPECT_EQ(ink(top, TEXT), expected_text(top, "Colour", Rect::from_edges(6, 0, 154, 59), 0x20));

    MultiButton& bottom = button({0, 100, 150, 60});
    bottom.SetButtonMode(button_mode::Frame);
    bottom.SetVerticalAlignment(2);
    bottom.SetAlignment(0);
    bottom.SetCaption("Colour");
    const Image& ib = img(bottom);
    const int yb = 60 - t - 1; // the box's bottom border
    EXPECT_EQ(ib.at(0, 0), OUTLINE);
    EXPECT_EQ(ib.at(75, 0), OUTLINE);
    EXPECT_EQ(ib.at(0, yb), OUTLINE);
    EXPECT_EQ(ib.at(5, yb), BACK);
    EXPECT_EQ(ib.at(6 + tw + 2, yb), OUTLINE);
    for (int y = yb + 1; y < 60; ++y) EXPECT_EQ(ib.at(0, y), BACK) << y;
    EXPECT_EQ(ink(bottom, TEXT),
              expected_text(bottom, "Colour", Rect::from_edges(6, 0, 154, 59), 0x28));
}

TEST_F(Render, FrameCaptionGapFollowsCentredAndRightCaptions) {
    MultiButton& centre = button({0, 0, 151, 60});
    centre.SetButtonMode(button_mode::Frame);
    centre.SetCaption("Speed");
    const int t = half_line(centre);
    const double tw = centre.hDC().TextWidth("Speed");
    const int c = CLng((151 - tw) / 2);
    EXPECT_EQ(img(centre).at(c - 2, t), OUTLINE);
    EXPECT_EQ(img(centre).at(c - 1, t), BACK);
    EXPECT_EQ(img(centre).at(CLng(c + tw + 2), t), OUTLINE);
    EXPECT_EQ(ink(centre, TEXT),
              expected_text(centre, "Speed", Rect::from_edges(1, 0, 152, 59), 0x21));

    MultiButton& right = button({0, 100, 151, 60});
    right.SetButtonMode(button_mode::Frame);
    right.SetAlignment(1);
    right.SetCaption("Speed");
    const int cr = CLng(151 - tw - 5);
    EXPECT_EQ(img(right).at(cr - 2, t), OUTLINE);
    EXPECT_EQ(img(right).at(cr - 1, t), BACK);
    // W = SW - 1 - 5 for a right-aligned frame caption.
    EXPECT_EQ(ink(right, TEXT),
              expected_text(right, "Speed", Rect::from_edges(1, 0, 146, 59), 0x22));
}

TEST_F(Render, FrameSeedPointIsMeasuredFromTheSurfaceCorner) {
    // So low that the seed int(w / 2), int((SH - t) / 2) lies in the strip above the box:
    // the fill floods the strip and leaves the box empty.
    MultiButton& probe = button({0, 0, 60, 10});
    probe.SetButtonMode(button_mode::Frame);
    const int t = half_line(probe);
    const int sh = 2 * t + 1; // (sh - t) / 2 < t
    MultiButton& b = button({0, 50, 60, sh});
    b.SetButtonMode(button_mode::Frame);
    b.SetCornerRadius(4);
    ASSERT_LT(CLng((sh - t) / 2.0), t);
    EXPECT_EQ(img(b).at(30, 0), FILL);
    EXPECT_EQ(img(b).at(30, t + (sh - t) / 2), BACK);
}

TEST_F(Render, TabOpenAtTheBottomMergesIntoItsPageWhenChecked) {
    MultiButton& b = button({0, 0, 73, 21});
    b.SetBorderStyle(1);
    const Image& im = img(b);
    for (int x = 0; x < 73; ++x) {
        EXPECT_EQ(im.at(x, 0), OUTLINE) << x;
        EXPECT_EQ(im.at(x, 20), OUTLINE) << x;
    }
    for (int y = 0; y < 21; ++y) EXPECT_EQ(im.at(0, y), OUTLINE) << y;
    EXPECT_EQ(im.at(36, 10), FILL);
    // Checked (a plain button keeps the normal look): a 2-pixel base line in the fill colour
    // along the bottom covers the bottom edge.
    b.SetValue(true);
    for (int x = 0; x < 73; ++x) EXPECT_EQ(im.at(x, 20), FILL) << x;
    EXPECT_EQ(im.at(36, 0), OUTLINE);
    EXPECT_EQ(im.at(0, 19), OUTLINE);
}

TEST_F(Render, TabOpenAtTheTopAndSlantedTabs) {
    MultiButton& b = button({0, 0, 73, 21});
    b.SetBorderStyle(2);
    b.SetValue(true);
    for (int x = 0; x < 73; ++x) EXPECT_EQ(img(b).at(x, 0), FILL) << x;
    EXPECT_EQ(img(b).at(36, 20), OUTLINE);

    // With a radius the narrow edge is shorter by R at each end: the corners stay BackColor.
    MultiButton& s = button({0, 30, 73, 21});
    s.SetBorderStyle(1);
    s.SetCornerRadius(8);
    EXPECT_EQ(img(s).at(0, 0), BACK);
    EXPECT_EQ(img(s).at(8, 0), OUTLINE);
    EXPECT_EQ(img(s).at(64, 0), OUTLINE);
    EXPECT_EQ(img(s).at(72, 0), BACK);
    EXPECT_EQ(img(s).at(0, 20), OUTLINE);
    EXPECT_EQ(img(s).at(36, 10), FILL);
}

TEST_F(Render, HoveredUncheckedTabKeepsItsBaseInTheNormalOutline) {
    MultiButton& b = button({10, 10, 73, 21});
    b.SetBorderStyle(1);
    show();
    move_to(b, 30, 5);
    const Image& im = img(b);
    EXPECT_EQ(im.at(36, 0), HOVER_OUTLINE);
    EXPECT_EQ(im.at(0, 10), HOVER_OUTLINE);
    EXPECT_EQ(im.at(36, 20), OUTLINE);
    EXPECT_EQ(im.at(36, 10), HOVER_FILL);
}

TEST_F(Render, EachLookTakesItsOwnColours) {
    MultiButton& b = button({10, 10, 73, 21});
    b.SetButtonMode(button_mode::Check);
    b.SetCaption("Red");
    show();
    EXPECT_EQ(img(b).at(36, 0), OUTLINE);
    EXPECT_FALSE(ink(b, TEXT).empty());
    move_to(b, 5, 5);
    EXPECT_EQ(img(b).at(36, 0), HOVER_OUTLINE);
    EXPECT_EQ(img(b).at(1, 10), HOVER_FILL);
    EXPECT_FALSE(ink(b, HOVER_TEXT).empty());
    platform.press_mouse(mouse::Left);
    app.run_for(0);
    EXPECT_EQ(img(b).at(36, 0), ACTIVE_OUTLINE);
    EXPECT_FALSE(ink(b, ACTIVE_TEXT).empty());
    platform.release_mouse(mouse::Left); // a click: checked, and the hover look is gone
    app.run_for(0);
    EXPECT_TRUE(b.Value());
    EXPECT_EQ(img(b).at(36, 0), CHECKED_OUTLINE);
    EXPECT_EQ(img(b).at(1, 10), CHECKED_FILL);
    EXPECT_FALSE(ink(b, CHECKED_TEXT).empty());
}

TEST_F(Render, WrappedCaptionIsCentredByItsMeasuredHeight) {
    const std::string text = "A caption far too long for one line";
    // Four heights in a row: one of them leaves an odd half pixel to round to even.
    for (int height : {51, 52, 53, 54}) {
        MultiButton& b = button({0, 0, 90, height});
        b.SetCaption(text);
        const int H1 = height - 1;
        // Measured in the client rectangle from a = 1 with the drawing flags (centre,
        // vertical centre, word break = 0x15), then drawn at top = int((H1 - m) / 2).
        Surface probe(90, height);
        probe.SetScaleMode(ScaleMode::Pixels);
        probe.SetFont(b.Font());
        Rect r = Rect::from_edges(1, 0, 90, height);
        probe.DrawText(text, r, 0x15 | dt::CalcRect);
        const int m = r.bottom();
        ASSERT_GT(m, probe.TextHeight("Xy") * 1.5); // it does wrap
        const int top = CLng((H1 - m) / 2.0);
        EXPECT_EQ(ink(b, TEXT), expected_text(b, text, Rect::from_edges(1, top, 91, top + m), 0x15))
            << height;

        // Bottom alignment puts it at H1 - m; top alignment uses the whole height.
        b.SetVerticalAlignment(2);
        r = Rect::from_edges(1, 0, 90, height);
        probe.DrawText(text, r, 0x19 | dt::CalcRect);
        EXPECT_EQ(ink(b, TEXT),
                  expected_text(b, text, Rect::from_edges(1, H1 - r.bottom(), 91, H1), 0x19))
            << height;
        b.SetVerticalAlignment(0);
        EXPECT_EQ(ink(b, TEXT), expected_text(b, text, Rect::from_edges(1, 0, 91, H1), 0x11))
            << height;
    }
}

TEST_F(Render, CarriageReturnWrapsEvenAShortCaption) {
    MultiButton& b = button({0, 0, 120, 40});
    b.SetCaption("Hi\rthere");
    b.SetVerticalAlignment(0);
    b.SetAlignment(0);
    // Left, top, word break (0x10) in (1, 0)-(1 + 118, 39).
    EXPECT_EQ(ink(b, TEXT), expected_text(b, "Hi\rthere", Rect::from_edges(1, 0, 119, 39), 0x10));
}

class PictureRender : public Render {
protected:
    // 113 x 37, a 32 x 32 picture: y = int(floor((37 - 32) / 2) + 1) = 3.
    MultiButton& with_picture(int alignment, const std::string& caption) {
        MultiButton& b = button({0, 0, 113, 37});
        b.SetPicture(test::solid_picture(32, 32, PIC), "pic");
        b.SetPictureAlignment(alignment);
        b.SetCaption(caption);
        return b;
    }
    static Ink block(int x, int y, int w, int h) {
        Ink out;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) out.insert({i, j});
        return out;
    }
};

TEST_F(PictureRender, LeftPictureMovesTheCaptionRight) {
    MultiButton& b = with_picture(0, "Geometry");
    EXPECT_EQ(ink(b, PIC), block(2, 3, 32, 32));
    // px = 32 (a hair more from the HiMetric round trip): a = int(px + 5) = 37,
    // W = int(113 - px - 4) = 77.
    EXPECT_EQ(ink(b, TEXT), expected_text(b, "Geometry", Rect::from_edges(37, 0, 114, 36), 0x25));
}

TEST_F(PictureRender, RightPictureNarrowsTheCaption) {
    MultiButton& b = with_picture(1, "Geometry");
    EXPECT_EQ(ink(b, PIC), block(80, 3, 32, 32)); // int(113 - 1 - 32)
    EXPECT_EQ(ink(b, TEXT), expected_text(b, "Geometry", Rect::from_edges(1, 0, 78, 36), 0x25));
}

TEST_F(PictureRender, CentredPictureLiesOverTheMiddle) {
    MultiButton& b = with_picture(2, "");
    // int((113 - 32) / 2 + 1) = int(41.5), halves to even: 42.
    EXPECT_EQ(ink(b, PIC), block(42, 3, 32, 32));
    MultiButton& odd = button({0, 40, 114, 38});
    odd.SetPicture(test::solid_picture(32, 32, PIC), "pic");
    odd.SetPictureAlignment(2);
    // int((114 - 32) / 2 + 1) = 42, y = floor(6 / 2) + 1 = 4.
    EXPECT_EQ(ink(odd, PIC), block(42, 4, 32, 32));
    // Any other alignment: at the left edge, caption untouched.
    MultiButton& other = with_picture(7, "Geometry");
    EXPECT_EQ(ink(other, PIC), block(0, 3, 32, 32));
}

TEST_F(PictureRender, PictureFollowsTheMousePressedCaption) {
    MultiButton& b = with_picture(0, "Go");
    show();
    move_to(b, 60, 10);
    platform.press_mouse(mouse::Left);
    app.run_for(0);
    EXPECT_EQ(ink(b, PIC), block(3, 4, 32, 32));
    // Without a caption the picture stays put.
    b.SetCaption("");
    EXPECT_EQ(ink(b, PIC), block(2, 3, 32, 32));
}

TEST_F(PictureRender, CheckedPictureChoiceFollowsTheMode) {
    constexpr Colour CHECKED_PIC = RGB(250, 0, 250);
    MultiButton& b = with_picture(0, "");
    b.SetCheckedPicture(test::solid_picture(32, 32, CHECKED_PIC), "checked");
    EXPECT_FALSE(ink(b, PIC).empty()); // a push button never uses it
    b.SetValue(true);
    EXPECT_TRUE(ink(b, CHECKED_PIC).empty());
    b.SetButtonMode(button_mode::Check);
    EXPECT_FALSE(ink(b, PIC).empty()); // unchecked
    b.SetValue(true);
    EXPECT_FALSE(ink(b, CHECKED_PIC).empty());
    b.SetButtonMode(button_mode::Frame); // always preferred
    EXPECT_FALSE(ink(b, CHECKED_PIC).empty());
    b.SetButtonMode(9); // as a frame here
    EXPECT_FALSE(ink(b, CHECKED_PIC).empty());
}

TEST_F(PictureRender, DisabledControlGreysCaptionAndPicture) {
    MultiButton& b = with_picture(0, "Geometry");
    b.SetEnabled(false);
    const Colour grey = *translate_colour(sys::GrayText);
    EXPECT_TRUE(ink(b, TEXT).empty());
    Ink caption_ink; // the greyed picture may hold that grey too
    for (auto p : ink(b, grey))
        if (p.first >= 34) caption_ink.insert(p);
    EXPECT_EQ(caption_ink, expected_text(b, "Geometry", Rect::from_edges(37, 0, 114, 36), 0x25));
    // The picture as the runtime greys it, at the same place.
    Surface ref(113, 37);
    ref.SetBackColor(FILL);
    ref.DrawDisabledPicture(test::solid_picture(32, 32, PIC), 2, 3);
    for (int y = 3; y < 35; ++y)
        for (int x = 2; x < 34; ++x)
            ASSERT_EQ(img(b).at(x, y), ref.image().at(x, y)) << x << "," << y;
    EXPECT_TRUE(ink(b, PIC).empty());
}

TEST_F(Render, DisabledCaptionIsGreyInEveryLook) {
    MultiButton& b = button({10, 10, 73, 21});
    b.SetButtonMode(button_mode::Check);
    b.SetCaption("Red");
    b.SetValue(true);
    b.SetEnabled(false);
    const Colour grey = *translate_colour(sys::GrayText);
    EXPECT_EQ(img(b).at(36, 0), CHECKED_OUTLINE); // the look stays
    EXPECT_TRUE(ink(b, CHECKED_TEXT).empty());
    EXPECT_EQ(ink(b, grey), expected_text(b, "Red", Rect::from_edges(1, 0, 74, 20), 0x25));
}

TEST_F(Render, OwnerDrawnControlIsClearedAndLeftToTheHost) {
    MultiButton& b = button({10, 10, 73, 21});
    b.SetCaption("OK");
    std::vector<std::tuple<bool, bool, bool>> calls;
    b.DrawButton = [&](Surface& s, MultiButton& self, bool over, bool down, bool value) {
        EXPECT_EQ(&s, &b.hDC());
        EXPECT_EQ(&self, &b);
        s.FillRect({5, 5, 2, 2}, PIC);
        calls.emplace_back(over, down, value);
    };
    b.SetOwnerDrawn(true);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(ink(b, PIC).size(), 4u);
    EXPECT_EQ(ink(b, BACK).size(), 73u * 21u - 4u);
    show();
    move_to(b, 5, 5);
    platform.press_mouse(mouse::Left);
    app.run_for(0);
    EXPECT_EQ(calls.back(), std::make_tuple(true, true, false));
}

} // namespace
} // namespace vx::multibutton_render
