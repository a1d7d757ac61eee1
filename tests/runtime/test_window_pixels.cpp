// Where the pixels of full-screen forms live: the form in front draws straight into the
// window's own buffer, its controls come and go over it without marking it, and the forms it
// hides are packed until they show again. What the screen shows must be the same whether the
// window lends its pixels or not, and a covered form must come back pixel for pixel.
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"
#include "runtime/packed_image.h"
#include "runtime/pixel_memory.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>

namespace vx::window_pixels {
namespace {

// --- packing ------------------------------------------------------------------------------

Image striped(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.set(x, y, (x & 1) ? RGB(255, 255, 255) : RGB(y / 4, 0, 0));
    return img;
}

Image noise(int w, int h) {
    std::mt19937 rng(7);
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.set(x, y, rng() & 0xFFFFFF);
    return img;
}

Image bands(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) img.fill_rect({0, y, w, 1}, RGB(0, 0, y * 255 / h));
    img.fill_rect({w / 3, h / 3, w / 3, 1}, RGB(255, 255, 0)); // a line across
    return img;
}

TEST(PackedImage, UnpacksToTheSamePixelsAndTestPatternsPackSmall) {
    struct Case {
        const char* what;
        Image image;
        size_t at_most; // bytes packed
    };
    const Case cases[] = {
        {"one pixel", Image(1, 1, RGB(1, 2, 3)), 64},
        {"gradient bands", bands(1366, 768), 768 * 4 * 4 + 64},
        {"one-pixel grating", striped(801, 601), 801 * 601 * 4 + 601 * 8 + 64},
        {"noise", noise(97, 61), 97 * 61 * 4 + 61 * 8 + 64},
        {"uniform 4K", Image(3840, 2160, RGB(255, 0, 0)), 2160 * 4 + 64},
    };
    for (const Case& c : cases) {
        const PackedImage packed(c.image);
        EXPECT_EQ(packed.unpack(), c.image) << c.what;
        EXPECT_LE(packed.bytes(), c.at_most) << c.what;
    }
    EXPECT_EQ(PackedImage::uniform(5, 3, RGB(9, 8, 7)).unpack(), Image(5, 3, RGB(9, 8, 7)));
    EXPECT_TRUE(PackedImage(Image()).unpack().empty());
}

// A part of an image packed and put back elsewhere: each row read from its own place (a
// row equal to the one above it in the part, not in the whole image, is stored once), and
// nothing written where the part would not fit whole.
TEST(PackedImage, APartComesBackPixelForPixelWhereItFits) {
    const Image source = noise(40, 30);
    const Image striped_rows = striped(40, 30);
    struct Case {
        const char* what;
        const Image* image;
        Rect part;
        Point at;
        bool fits;
    };
    const Case cases[] = {
        {"inside, moved", &source, {3, 5, 17, 11}, {20, 1}, true},
        {"clipped to the image", &source, {30, 20, 20, 20}, {0, 0}, true},
        {"repeated rows", &striped_rows, {1, 0, 7, 30}, {33, 0}, true},
        {"past the right edge", &source, {0, 0, 10, 10}, {31, 0}, false},
        {"past the bottom", &source, {0, 0, 10, 10}, {0, 21}, false},
        {"left of the image", &source, {0, 0, 10, 10}, {-1, 0}, false},
    };
    for (const Case& c : cases) {
        const PackedImage packed(*c.image, c.part);
        const Rect part = c.part.intersected(c.image->rect());
        EXPECT_EQ(packed.size(), (Size{part.width, part.height})) << c.what;
        Image target(40, 30, RGB(1, 1, 1));
        Image expected = target;
        if (c.fits) expected.blit(*c.image, part, c.at.x, c.at.y);
        packed.unpack_at(target, c.at);
        EXPECT_EQ(target, expected) << c.what;
    }
}

// --- forms on the shared full-screen window ------------------------------------------------

// A control painting one colour from its own surface.
class Swatch : public Control {
public:
    Swatch(std::string name, Colour c) : Control("Swatch", std::move(name)) {
        surface_.SetBackColor(c);
    }
    Surface* surface() override { return &surface_; }

private:
    Surface surface_{0, 0};
};

// A full-screen form drawing a one-pixel vertical grating over its back colour, with a panel.
class Grating : public Form {
public:
    Grating(Application& a, const char* name, Colour back, Colour ink) : Form(a, name), ink_(ink) {
        SetWindowState(WindowState::Maximized);
        SetAutoRedraw(true);
        SetBackColor(back);
        panel = &add_control(std::make_unique<Swatch>("panel", RGB(192, 192, 192)));
        panel->set_bounds({40, 30, 120, 50});
    }
    void Form_Activate() override {
        Image& img = image();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 1; x < img.width(); x += 2) img.row(y)[x] = to_pixel(ink_);
        invalidate();
    }
    Control* panel;

private:
    Colour ink_;
};
struct Hub : Grating {
    explicit Hub(Application& a) : Grating(a, "Hub", RGB(0, 0, 128), RGB(0, 0, 255)) {}
};
struct Pattern : Grating {
    explicit Pattern(Application& a) : Grating(a, "Pattern", RGB(0, 0, 0), RGB(255, 255, 255)) {}
};

// The grating over the back colour, with the panel where it is visible.
void expect_screen(const Image& s, Size size, Colour back, Colour ink, bool panel,
                   const char* what) {
    ASSERT_EQ(s.size(), size) << what;
    const Point probes[] = {{0, 0},
                            {1, 0},
                            {39, 30},
                            {40, 30},
                            {159, 79},
                            {160, 79},
                            {100, 80},
                            {size.width - 1, size.height - 1},
                            {size.width / 2, size.height / 2}};
    for (Point p : probes) {
        const bool in_panel = panel && Rect{40, 30, 120, 50}.contains(p);
        const Colour want = in_panel ? RGB(192, 192, 192) : (p.x & 1) ? ink : back;
        EXPECT_EQ(s.at(p.x, p.y), want) << what << " at " << p.x << "," << p.y;
    }
}

struct Screen {
    Size size;
    bool lent; // the window lends its own pixels
};

class WindowPixels : public ::testing::TestWithParam<Screen> {
protected:
    HeadlessPlatform platform{{GetParam().size.width, GetParam().size.height, 32, 60}};
    Application app{platform};
    Size size = GetParam().size;

    void SetUp() override { platform.set_window_pixels_offered(GetParam().lent); }
    // What the program's own images hold, besides the headless platform's copies of what
    // the screen shows.
    size_t program_pixel_bytes() const {
        size_t platform_bytes = 0;
        for (const auto& [id, w] : platform.windows())
            platform_bytes +=
                (w.frame.width() * w.frame.height() + w.pixels.width() * w.pixels.height()) * 4;
        return pixel_bytes_in_use() - platform_bytes;
    }
};

TEST_P(WindowPixels, APatternOverTheHubShowsWithItsPanelAndTheHubComesBackWhole) {
    Hub& hub = app.form<Hub>();
    hub.Show();
    app.run_for(0);
    expect_screen(platform.screen(), size, RGB(0, 0, 128), RGB(0, 0, 255), true, "hub");
    const size_t frame = static_cast<size_t>(size.width) * size.height * 4;
    if (GetParam().lent) {
        EXPECT_LT(program_pixel_bytes(), frame / 4) << "the hub drew into the window's pixels";
    }

    Pattern& pattern = app.form<Pattern>();
    pattern.Show();
    app.run_for(0);
    expect_screen(platform.screen(), size, RGB(0, 0, 0), RGB(255, 255, 255), true, "pattern");

    // The panel goes: what it covered is the pattern's own, not a trace of the panel.
    pattern.panel->SetVisible(false);
    app.run_for(0);
    expect_screen(platform.screen(), size, RGB(0, 0, 0), RGB(255, 255, 255), false,
                  "pattern without its panel");
    EXPECT_EQ(pattern.image().at(41, 31), RGB(255, 255, 255));

    // Only the window's own frame is frame-sized while the pattern shows.
    if (GetParam().lent) {
        EXPECT_LT(program_pixel_bytes(), frame / 4);
    }

    app.unload(pattern);
    app.run_for(0);
    expect_screen(platform.screen(), size, RGB(0, 0, 128), RGB(0, 0, 255), true, "hub again");
    if (GetParam().lent) {
        EXPECT_LT(program_pixel_bytes(), frame / 4) << "the hub back in the window's pixels";
    }
}

TEST_P(WindowPixels, AModeChangeUnderTheFrontFormKeepsItsPixelsAndCoversTheNewSize) {
    Pattern& pattern = app.form<Pattern>();
    pattern.Show();
    app.run_for(0);
    const Size next{size.width - 101, size.height - 67};
    platform.set_mode({next.width, next.height, 32, 60});
    Event e;
    e.kind = EventKind::DisplayChanged;
    platform.push(e);
    app.run_for(0);
    const Image& s = platform.screen();
    ASSERT_EQ(s.size(), next);
    // What was drawn stays; the new size shows the panel over it.
    EXPECT_EQ(s.at(1, 0), RGB(255, 255, 255));
    EXPECT_EQ(s.at(2, 5), RGB(0, 0, 0));
    EXPECT_EQ(s.at(50, 40), RGB(192, 192, 192));
    EXPECT_EQ(s.at(next.width - 1, next.height - 1),
              pattern.image().at(next.width - 1, next.height - 1));
}

// A cleared form with a box around it and dots along the top, and two panels over its middle:
// one over nothing drawn, one over a dot. What each panel covers is the form's own again
// whenever the panels change colour or go, also where the form drew under a panel later.
class Boxed : public Form {
public:
    explicit Boxed(Application& a) : Form(a, "Boxed") {
        SetWindowState(WindowState::Maximized);
        SetAutoRedraw(true);
        SetScaleMode(ScaleMode::Pixels);
        SetBackColor(kBack);
        clean = &add_swatch("clean", {40, 40, 200, 100});
        dotted = &add_swatch("dotted", {300, 40, 200, 100});
    }
    void Form_Activate() override {
        Line(1, 1, ScaleWidth() - 2, ScaleHeight() - 2, kInk, LineKind::Box);
        for (int x = 10; x < 250; x += 10) PSet(x, 20, kInk); // more places than are tracked
        PSet(350, 90, kInk);
    }
    Swatch& add_swatch(const char* name, Rect r) {
        auto& c = static_cast<Swatch&>(add_control(std::make_unique<Swatch>(name, kPanel)));
        c.set_bounds(r);
        return c;
    }
    static constexpr Colour kBack = RGB(0, 0, 0), kInk = RGB(255, 255, 255),
                            kPanel = RGB(192, 192, 192);
    Swatch* clean;
    Swatch* dotted;
};

TEST_P(WindowPixels, WhatPanelsCoverComesBackAsTheFormDrewIt) {
    Boxed& f = app.form<Boxed>();
    f.Show();
    app.run_for(0);
    auto expect_form_own = [&](const char* what) {
        const Image& own = std::as_const(f).image();
        EXPECT_EQ(own.at(100, 90), Boxed::kBack) << what;
        EXPECT_EQ(own.at(350, 90), Boxed::kInk) << what;
        EXPECT_EQ(own.at(351, 90), Boxed::kBack) << what;
        EXPECT_EQ(own.at(1, size.height / 2), Boxed::kInk) << what;
    };
    const Colour flips[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 255)};
    for (Colour c : flips) {
        f.clean->surface()->SetBackColor(c);
        f.dotted->surface()->SetBackColor(c);
        app.run_for(0);
        const Image& s = platform.screen();
        EXPECT_EQ(s.at(40, 40), c);
        EXPECT_EQ(s.at(350, 90), c);
        EXPECT_EQ(s.at(39, 40), Boxed::kBack);
        expect_form_own("after a flip");
    }

    // Drawn under the clean panel after it was composed: the form knows that spot is no
    // longer its back colour.
    f.PSet(100, 90, Boxed::kInk);
    f.clean->surface()->SetBackColor(RGB(0, 0, 255));
    app.run_for(0);
    EXPECT_EQ(std::as_const(f).image().at(100, 90), Boxed::kInk);

    f.clean->SetVisible(false);
    f.dotted->SetVisible(false);
    app.run_for(0);
    const Image& s = platform.screen();
    EXPECT_EQ(s.at(100, 90), Boxed::kInk);
    EXPECT_EQ(s.at(101, 90), Boxed::kBack);
    EXPECT_EQ(s.at(350, 90), Boxed::kInk);
    EXPECT_EQ(s.at(200, 60), Boxed::kBack);
    EXPECT_EQ(s.at(size.width - 2, size.height / 2), Boxed::kInk);
    EXPECT_EQ(s.at(20, 20), Boxed::kInk);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowPixels,
                         ::testing::Values(Screen{{801, 601}, true}, Screen{{1366, 768}, true},
                                           Screen{{1366, 768}, false}, Screen{{3840, 2160}, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.size.width) + "x" +
                                    std::to_string(info.param.size.height) +
                                    (info.param.lent ? "_lent" : "_own");
                         });

} // namespace
} // namespace vx::window_pixels
