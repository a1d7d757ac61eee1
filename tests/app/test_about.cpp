// The About box: its drawing procedures on their own, then the dialog as the engineer opens
// it from the tools sub-menu: the credits strip tick by tick, its colours, its cycle, and the
// main window locked until OK.
#include "about/basAbout.h"
#include "about/frmAbout.h"
#include "about/version_info.h"
#include "patterns/frmGeometry.h"
#include "runtime/font.h"
#include "test_main_fixture.h"

#include <set>

namespace vx::test::about {
namespace {

TEST(AboutLineCount, CountsSeparatorsFromTheThirdCharacterOn) {
    // A separator within the first two characters is not found: the search starts at the
    // third.
    const std::pair<std::string, int> cases[] = {
        {"", 1},
        {"no separator", 1},
        {"ab\r\ncd", 2},
        {"ab\r\n", 2},
        {"ab\r\n\r\ncd", 3},
        {"a\r\nb", 1},
        {"\r\nabc", 1},
        {"\r\n\r\nab", 2},
        {"a\nb\rc", 1},
        {"1\r\n2\r\n3", 2},
        {"12\r\n3\r\n4", 3},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(LineCount(text), lines) << '"' << text << '"';
}

TEST(AboutSplitRGB, SplitsTheClassicWayAndRefusesWhatIsOutOfRange) {
    struct Case {
        int32_t colour;
        double red, green, blue;
    };
    const Case cases[] = {
        {0x00000000, 0, 0, 0},
        {0x00FFFFFF, 255, 255, 255},
        {0x00C00000, 0, 0, 192},
        {0x0080FF80, 128, 255, 128},
        {0x0000FFFF, 255, 255, 0},
        {0x01000000, 0, 0, 0},  // above 0x00FFFFFF
        {-0x01000000, 0, 0, 0}, // below -0x00FFFFFF
        {INT32_MIN, 0, 0, 0},   //
        {-1, -1, 0, 0},         // division truncates towards zero
        {-0x00FFFFFF, -255, -255, -255},
        {-256, 0, -1, 0},
    };
    for (const Case& c : cases) {
        const RGBParts p = SplitRGB(c.colour);
        EXPECT_EQ(p.Red, c.red) << std::hex << c.colour;
        EXPECT_EQ(p.Green, c.green) << std::hex << c.colour;
        EXPECT_EQ(p.Blue, c.blue) << std::hex << c.colour;
    }
}

// With step 1 a span of d pixels gets d + 1 one-pixel lines: the first in the from-colour,
// the last in the to-colour, nothing outside.
TEST(AboutPaintGradient, DrawsSpanPlusOneLinesFromTheFirstColourToTheSecond) {
    constexpr Colour kYellow = 0x0000FFFF, kLightBlue = 0x00FF8080, kGrey = 0x00808080;
    struct Case {
        int direction, x, y, width, height;
    };
    for (const Case& c : {Case{0, 3, 4, 20, 10}, Case{1, 5, 2, 12, 9}}) {
        SCOPED_TRACE(c.direction);
        Surface s(40, 30);
        s.SetBackColor(kGrey);
        PaintGradient(s, kYellow, kLightBlue, c.x, c.y, c.width, c.height, c.direction, true, 1);
        const int span = c.direction == 0 ? c.height : c.width;
        // Line k runs along the other axis over the other extent, end point excluded.
        auto at = [&](int k, int along) {
            return c.direction == 0 ? s.image().at(c.x + along, c.y + k)
                                    : s.image().at(c.x + k, c.y + along);
        };
        const int length = c.direction == 0 ? c.width : c.height;
        EXPECT_EQ(at(0, 0), kYellow);
        EXPECT_EQ(at(span, length - 1), kLightBlue);
        EXPECT_EQ(at(-1, 0), kGrey);
        EXPECT_EQ(at(span + 1, 0), kGrey);
        EXPECT_EQ(at(0, length), kGrey);
        std::set<Colour> lines;
        for (int k = 0; k <= span; ++k) {
            for (int a = 0; a < length; ++a) ASSERT_EQ(at(k, a), at(k, 0)) << k;
            lines.insert(at(k, 0));
            // Red falls and blue rises steadily.
            if (k > 0) {
                EXPECT_LE(red_of(at(k, 0)), red_of(at(k - 1, 0)));
                EXPECT_GE(blue_of(at(k, 0)), blue_of(at(k - 1, 0)));
            }
        }
        EXPECT_EQ(lines.size(), static_cast<size_t>(span + 1));
    }
}

TEST(AboutPaintGradient, OutOfRangeColoursAreClampedAndAZeroStepDrawsNothing) {
    Surface s(10, 10);
    s.SetBackColor(0x00808080);
    PaintGradient(s, -1, 0x01000000, 0, 0, 10, 4, 0, true, 1); // red -1 clamps to 0; to black
    EXPECT_EQ(s.image().at(0, 0), 0u);
    PaintGradient(s, 0x00FFFFFF, 0x00FFFFFF, 0, 5, 10, 4, 0, true, 256); // step's low byte: 0
    EXPECT_EQ(s.image().at(0, 5), 0x00808080u);
}

TEST(AboutCanvas, TwipsBecomePixelsByTruncationAndCanvasesAreFilled) {
    RectL r{0, 0, 6825, 1935};
    RectTwipsToPixels(r);
    EXPECT_EQ(r.Right, 455);
    EXPECT_EQ(r.Bottom, 129);
    RectL odd{29, 14, 44, 31};
    RectTwipsToPixels(odd);
    EXPECT_EQ(odd.Left, 1);
    EXPECT_EQ(odd.Top, 0);
    EXPECT_EQ(odd.Right, 2);
    EXPECT_EQ(odd.Bottom, 2);

    Surface reference(1, 1);
    CanvasInfo c;
    CreateCanvas(c, {0, 0, 150, 300}, reference, 0x00FF0000, false); // twips
    ASSERT_TRUE(c.exists());
    EXPECT_EQ(c.hDC->pixel_width(), 10);
    EXPECT_EQ(c.hDC->pixel_height(), 20);
    EXPECT_EQ(c.hDC->image().at(9, 19), 0x00FF0000u);
    DeleteCanvas(c);
    EXPECT_FALSE(c.exists());
    DeleteCanvas(c); // twice is harmless
}

class AboutBox : public ::testing::Test, public MainWindowFixture {
protected:
    void SetUp() override { start(); }

    // Over "Tools / Help", then a click on "About", as the engineer opens it.
    frmAbout& open() {
        point_at(cmd(12));
        click(tool(14));
        EXPECT_TRUE(app.is_loaded<frmAbout>());
        return app.form<frmAbout>();
    }
    const Image& dialog() { return platform.window(app.form<frmAbout>().hWnd())->frame; }
    // One tick of the 1 ms timer: it always is due, and each tick takes its 25 ms.
    void tick() { app.run_for(1); }
    Image strip() {
        const Image& d = dialog();
        Image s(d.width(), kStripHeight);
        s.blit(d, {0, 0, d.width(), kStripHeight}, 0, 0);
        return s;
    }
    static int block_height() { return 18 * font_for({"Comic Sans MS", 11.25}).line_height(); }
    static constexpr int kStripHeight = 129; // 1935 twips
};

// The same dialog on every screen, centred on it.
TEST(AboutBoxScreens, OpensCentredAsAFixedDialog) {
    for (DisplayMode mode : {DisplayMode{801, 601, 32, 60}, DisplayMode{1024, 768, 32, 60},
                             DisplayMode{1366, 768, 32, 60}, DisplayMode{3840, 2160, 32, 60}}) {
        SCOPED_TRACE(mode.width);
        MainWindowFixture f(mode);
        f.start();
        f.point_at(f.cmd(12));
        f.click(f.tool(14));
        ASSERT_TRUE(f.app.is_loaded<frmAbout>());
        frmAbout& about = f.app.form<frmAbout>();
        const HeadlessPlatform::Window* w = f.platform.window(about.hWnd());
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->spec.dialog);
        EXPECT_FALSE(w->spec.fullscreen);
        EXPECT_EQ(w->spec.bounds,
                  (Rect{(mode.width - 455) / 2, (mode.height - 218) / 2, 455, 218}));
        EXPECT_EQ(w->spec.title, "About Vexilune");
        EXPECT_EQ(about.Caption(), "About Vexilune");
        // Pale yellow below the strip, where no control sits.
        f.app.run_for(1);
        EXPECT_EQ(w->frame.at(440, 140), 0x00C0FFFFu);
    }
}

TEST(AboutVersion, TheTitleRunsMinorAndRevisionTogether) {
    const std::pair<VersionInfo, std::string> cases[] = {
        {{"", 1, 0, 5}, "1.05"}, {{"", 2, 3, 0}, "2.30"}, {{"", 1, 12, 3}, "1.123"}};
    for (const auto& [v, text] : cases) EXPECT_EQ(short_version(v), text);
}

TEST_F(AboutBox, ShowsTheBuildsNameAndVersion) {
    frmAbout& about = open();
    const VersionInfo& v = program_version();
    EXPECT_EQ(v.ProductName, "Vexilune");
    const std::string title = about.lblTitle.Caption();
    EXPECT_EQ(title.substr(title.size() - short_version(v).size() - 1), " " + short_version(v));
    const std::string& credits = about.Credits();
    EXPECT_EQ(LineCount(credits), 18);
    EXPECT_EQ(credits.substr(0, credits.find('\r')), "Vexilune");
    EXPECT_NE(credits.find("\r\nVersion " + full_version(v) + "\r\n"), std::string::npos);
    // The credits give the address the tools sub-menu's "E-Mail Us" writes to.
    EXPECT_NE(credits.find("\r\n" VX_SUPPORT_ADDRESS "\r\n"), std::string::npos);
}

TEST_F(AboutBox, TheMainWindowIsLockedUntilOK) {
    frmAbout& about = open();
    EXPECT_FALSE(main().Enabled());
    // The toolbar's first button, behind the dialog, neither answers the pointer nor opens
    // its screen.
    const std::string before = panel(1);
    point_at(cmd(0));
    click(cmd(0));
    EXPECT_EQ(panel(1), before);
    EXPECT_FALSE(app.is_loaded<frmGeometry>());

    const Rect ok = about.cmdOK.form_bounds();
    platform.click(ok.x + ok.width / 2, ok.y + ok.height / 2, about.hWnd());
    app.run_for(0);
    EXPECT_FALSE(app.is_loaded<frmAbout>());
    EXPECT_TRUE(main().Enabled());
    click(cmd(0));
    EXPECT_TRUE(app.is_loaded<frmGeometry>());
}

// The box belongs to the full-screen window, and whatever brings the disabled main window
// forward (the desktop after a click on it, Alt+Tab, a press the main window ignores) brings
// the box back in front of it with the focus.
TEST_F(AboutBox, ItIsOwnedByTheMainWindowAndComesBackInFrontOfIt) {
    frmAbout& about = open();
    const WindowId box = about.hWnd(), full_screen = main().hWnd();
    EXPECT_EQ(platform.window(box)->spec.owner, full_screen);
    EXPECT_EQ(platform.front(), box);

    platform.focus_window(full_screen);
    app.run_for(0);
    EXPECT_EQ(platform.front(), box) << "after the desktop brought the main window forward";
    EXPECT_EQ(app.ActiveForm(), &about);

    platform.raise_window(full_screen); // a window manager that raises without telling
    click(cmd(0));
    EXPECT_EQ(platform.front(), box) << "after a press on the main window";
    EXPECT_FALSE(app.is_loaded<frmGeometry>());
}

// No control box: the desktop's close request (a window manager's close button, Alt+F4)
// neither closes the box nor ends the program.
TEST_F(AboutBox, TheDesktopCannotCloseIt) {
    frmAbout& about = open();
    Event close;
    close.kind = EventKind::CloseRequested;
    close.window = about.hWnd();
    platform.push(close);
    app.run_for(0);
    EXPECT_FALSE(app.ended());
    EXPECT_TRUE(app.is_loaded<frmAbout>());
}

// Every pixel of the strip is the background where the mask holds text, or only the
// background's blue elsewhere: yellow text on black in the middle, light blue text on blue
// at the edges.
TEST_F(AboutBox, TheCompositeIsTheBackgroundSeenThroughTheTextMask) {
    open();
    const int band = 2 * font_for({"Comic Sans MS", 11.25}).line_height();
    // Half-way up, then with text over the whole strip.
    for (int ticks : {kStripHeight / 2, kStripHeight}) {
        SCOPED_TRACE(ticks);
        while (ticks-- > 0) tick();
        const Image img = strip();
        int yellow = 0;
        for (int y = 0; y < kStripHeight; ++y) {
            std::set<Colour> row;
            for (int x = 0; x < img.width(); ++x) row.insert(img.at(x, y));
            ASSERT_LE(row.size(), 2u) << "row " << y;
            Colour dark = kNoColour, text = kNoColour;
            for (Colour c : row) ((c & 0x0000FFFF) == 0 ? dark : text) = c;
            ASSERT_NE(dark, kNoColour) << "row " << y; // between the letters, blue at most
            const bool middle = y > band && y < kStripHeight - band - 1;
            if (text != kNoColour) {
                EXPECT_EQ(text & 0x00FF0000, dark) << "row " << y;
            }
            if (middle) {
                EXPECT_EQ(dark, 0u) << "row " << y;
            }
            if (middle && text != kNoColour) {
                EXPECT_EQ(text, 0x0000FFFFu) << "row " << y;
            }
            if (y > 0 && y < band) {
                EXPECT_LE(blue_of(dark), blue_of(img.at(0, y - 1))) << y;
            }
            for (int x = 0; x < img.width(); ++x) yellow += img.at(x, y) == 0x0000FFFF;
        }
        EXPECT_GT(yellow, 200);
        // The edges: light blue behind, so pure blue between the letters.
        EXPECT_EQ(img.at(0, 0), 0x00FF0000u);
        EXPECT_GT(blue_of(img.at(0, kStripHeight - 1)), 0xF0u);
        EXPECT_EQ(img.at(0, kStripHeight - 1) & 0x0000FFFF, 0u);
    }
    // Once the text reaches the top band its letters there are light blue, not yellow.
    int light = 0;
    const Image img = strip();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < img.width(); ++x)
            light += (img.at(x, y) & 0x0000FFFF) != 0 && img.at(x, y) != 0x0000FFFF &&
                     blue_of(img.at(x, y)) > 0xF0;
    EXPECT_GT(light, 0);
}

TEST_F(AboutBox, TheTextStartsBelowTheStripAndComesBackAfterAFullCycle) {
    open();
    const int period = kStripHeight + block_height() + 1; // plus the first tick
    std::vector<Image> cycle;
    for (int i = 0; i < 40; ++i) {
        tick();
        cycle.push_back(strip());
    }
    // Just after opening: the background alone, the text's top at the strip's bottom edge.
    for (int y = 0; y < kStripHeight; ++y)
        for (int x = 0; x < cycle[0].width(); ++x)
            ASSERT_EQ(cycle[0].at(x, y) & 0x0000FFFF, 0u) << x << "," << y;
    EXPECT_FALSE(cycle[39] == cycle[0]); // the first line has come in
    EXPECT_FALSE(cycle[39] == cycle[38]);
    for (int i = 40; i < period; ++i) tick();
    for (int i = 0; i < 40; ++i) {
        tick();
        EXPECT_TRUE(strip() == cycle[static_cast<size_t>(i)]) << "tick " << i + 1;
    }
}

TEST_F(AboutBox, EachTickTakesAtLeastTwentyFiveMilliseconds) {
    open();
    const uint64_t t0 = platform.ticks_ms();
    for (int i = 0; i < 40; ++i) tick();
    EXPECT_GE(platform.ticks_ms() - t0, 40u * 25);
    EXPECT_LE(platform.ticks_ms() - t0, 40u * 27);
}

} // namespace
} // namespace vx::test::about
