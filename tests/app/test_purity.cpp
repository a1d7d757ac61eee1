// The purity screen: every colour of the sub-menu over the whole screen, the pointer hidden
// while it shows and back after every way out.
#include "screen_fixture.h"

namespace vx::purity {
namespace {

// Drives the purity screen from the main window's menu and from the keyboard, then reads back
// pixels and the pointer's state. One fixture repeats the menu route at several screen sizes. The
// other compares the pointer's show count before, during and after each way of leaving, where a
// single unbalanced hide or show would appear as a difference of one.
class Purity : public ::testing::TestWithParam<DisplayMode>, public test::ScreenFixture {
protected:
    Purity() : ScreenFixture(GetParam()) {}
    void SetUp() override {
        main().Show();
        app.run_for(0);
        baseline = cursor_count();
    }
    // The pointer's show count, read without changing it.
    int cursor_count() {
        // ShowCursor returns the count after its change, so the raise must be undone and one
        // subtracted: from 0 it returns 1, the second call restores 0, and the result is 0.
        const int c = app.ShowCursor(true);
        app.ShowCursor(false);
        return c - 1;
    }
    void choose(int index) {
        click(main().ctl<Control>("cmd", 10)); // the sub-menu opens on the way
        click(main().ctl<Control>("col", index));
    }
    // Null means the screen is not loaded, which is how the tests tell that it has closed.
    Form* purity() { return loaded("frmPurity"); }
    int baseline = 0;
};

TEST_P(Purity, EachEntryFillsEveryPixelWithItsColour) {
    // In the order of the col indices, since i picks both the button and the expected colour.
    const Colour colours[] = {RGB(255, 0, 0),     RGB(0, 255, 0),   RGB(0, 0, 255),
                              RGB(255, 0, 255),   RGB(0, 255, 255), RGB(255, 255, 0),
                              RGB(255, 255, 255), RGB(0, 0, 0)};
    for (int i = 0; i < 8; ++i) {
        choose(i);
        ASSERT_NE(purity(), nullptr) << i;
        const Image& img = screen_image();
        ASSERT_EQ(img.width(), GetParam().width);
        // Mismatches are counted and checked once, so a wrong fill gives one failure with a total
        // instead of one for each pixel.
        long wrong = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) wrong += img.at(x, y) != colours[i];
        EXPECT_EQ(wrong, 0) << "entry " << i;
        EXPECT_FALSE(platform.cursor_visible()) << i;
        key(key::Escape);
        EXPECT_EQ(purity(), nullptr);
        EXPECT_TRUE(platform.cursor_visible());
        // The sub-menu is still open for the next choice.
        EXPECT_TRUE(main().frColour.Visible());
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Purity,
                         ::testing::Values(DisplayMode{801, 601, 32, 60},
                                           DisplayMode{1024, 768, 32, 60},
                                           DisplayMode{1366, 768, 32, 60},
                                           DisplayMode{3840, 2160, 32, 60}));

class PurityWaysOut : public ::testing::Test, public test::ScreenFixture {
protected:
    int cursor_count() {
        const int c = app.ShowCursor(true);
        app.ShowCursor(false);
        return c - 1;
    }
};

TEST_F(PurityWaysOut, ThePointerCountComesBackAfterEveryWayOut) {
    main().Show();
    app.run_for(0);
    // Taken once, outside the loop, so a count left unbalanced by one way out also shows in the
    // passes after it.
    const int before = cursor_count();
    struct Way {
        const char* name;
        std::function<void()> leave;
    };
    // Nothing here runs until leave() is called, after the purity screen has opened.
    const Way ways[] = {
        {"Escape", [&] { key(key::Escape); }},
        {"Space", [&] { key(key::Space); }},
        {"left click", [&] { click_at(10, 10); }},
        {"F2", [&] { key(key::F2); }},
        {"another window of ours",
         [&] {
             main().Show();
             app.run_for(0);
         }},
    };
    for (const Way& w : ways) {
        open("frmPurity");
        EXPECT_EQ(cursor_count(), before - 1) << w.name;
        w.leave();
        EXPECT_EQ(loaded("frmPurity"), nullptr) << w.name;
        EXPECT_EQ(cursor_count(), before) << w.name;
        EXPECT_TRUE(platform.cursor_visible()) << w.name;
        // A way out may open this form in place of the purity screen; it is unloaded so that the
        // next pass does not start with it.
        if (Form* other = loaded("frmGeometry")) app.unload(*other);
        app.run_for(0);
    }
}

TEST_F(PurityWaysOut, F9OnAGreenScreenTurnsItRedAndARightClickDoesNothing) {
    main().Show();
    app.run_for(0);
    click(main().ctl<Control>("cmd", 10));
    // Entry 1 is green, so the F9 below has a colour other than red to change.
    click(main().ctl<Control>("col", 1));
    EXPECT_EQ(pixel(5, 5), RGB(0, 255, 0));
    click_at(5, 5, mouse::Right);
    EXPECT_EQ(pixel(5, 5), RGB(0, 255, 0));
    key(key::F9);
    EXPECT_EQ(pixel(5, 5), RGB(255, 0, 0));
    // F9 recolours the open screen and does not close it, so Escape is still needed to get back to
    // the main window.
    EXPECT_NE(loaded("frmPurity"), nullptr);
    // From the main window, F9 opens it red.
    key(key::Escape);
    key(key::F9);
    EXPECT_EQ(pixel(500, 400), RGB(255, 0, 0));
}

} // namespace
} // namespace vx::purity
