// What reaches the screen: forms stacked in z-order, controls over their form, and only
// the changed region presented again.
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"
#include "runtime/controls/label.h"

#include <gtest/gtest.h>

namespace vx::composition {
namespace {

// A control painting one colour over its whole rectangle, from its own surface.
class Swatch : public Control {
public:
    Swatch(std::string name, Colour c) : Control("Swatch", std::move(name)) {
        surface_.SetBackColor(c);
    }
    Surface* surface() override { return &surface_; }
    // Only the surface is touched here; neither the form nor the application is told. The tests
    // rely on the next run_for to find the change.
    void paint(Colour c) { surface_.SetBackColor(c); }

private:
    Surface surface_{0, 0};
};

// A form of one plain colour. The tests expect a maximised one to fill the platform's main window,
// and one that isn't maximised to get its own.
class Painted : public Form {
public:
    Painted(Application& a, const char* name, Colour back, bool maximised) : Form(a, name) {
        if (maximised) SetWindowState(WindowState::Maximized);
        SetAutoRedraw(true);
        SetBackColor(back);
    }
    void Form_Load() override { Cls(); }
};
struct Bottom : Painted {
    explicit Bottom(Application& a) : Painted(a, "Bottom", RGB(0, 0, 128), true) {
        // The form takes ownership of the control through the unique_ptr; the swatch member only
        // points at it and is valid as long as the form keeps it.
        swatch = &static_cast<Swatch&>(add_control(std::make_unique<Swatch>("sw", RGB(255, 0, 0))));
        swatch->set_bounds({10, 20, 30, 40});
    }
    Swatch* swatch;
};
struct Top : Painted {
    explicit Top(Application& a) : Painted(a, "Top", RGB(0, 255, 0), true) {}
};
struct Dialog : Painted {
    explicit Dialog(Application& a) : Painted(a, "Dialog", RGB(255, 255, 0), false) {
        // Form sizes are set in twips, so the 200 by 100 pixels are multiplied up.
        SetWidth(200 * kTwipsPerPixel);
        SetHeight(100 * kTwipsPerPixel);
        StartUpCentred = true;
    }
};

class Composition : public ::testing::Test {
protected:
    // The platform is declared before the application that refers to it, so it is built first and
    // destroyed last. With 801 by 601 pixels the last one is (800, 600).
    HeadlessPlatform platform{{801, 601, 32, 60}};
    Application app{platform};
};

TEST_F(Composition, ControlsShowOverTheirFormAndTheTopFormCoversTheOneBelow) {
    app.form<Bottom>().Show();
    // Each look at the screen in these tests follows a run_for, which is what carries pending
    // changes there; 0 asks for no further time.
    app.run_for(0);
    const Image& s = platform.screen();
    // The swatch at {10, 20, 30, 40} covers columns 10 to 39 and rows 20 to 59. The points lie
    // just inside and just outside its edges, so an error of one pixel shows.
    EXPECT_EQ(s.at(9, 20), RGB(0, 0, 128));
    EXPECT_EQ(s.at(10, 20), RGB(255, 0, 0));
    EXPECT_EQ(s.at(39, 59), RGB(255, 0, 0));
    EXPECT_EQ(s.at(40, 59), RGB(0, 0, 128));
    EXPECT_EQ(s.at(39, 60), RGB(0, 0, 128));

    app.form<Top>().Show();
    app.run_for(0);
    // (20, 30) lies inside the swatch, so it is green while the top form covers it and red again
    // once that form is hidden.
    EXPECT_EQ(platform.screen().at(20, 30), RGB(0, 255, 0));
    app.form<Top>().Hide();
    app.run_for(0);
    EXPECT_EQ(platform.screen().at(20, 30), RGB(255, 0, 0));
    EXPECT_EQ(platform.screen().at(800, 600), RGB(0, 0, 128));
}

TEST_F(Composition, ChangesUnderACoveringFormStayHiddenUntilItGoes) {
    Bottom& b = app.form<Bottom>();
    b.Show();
    app.form<Top>().Show();
    app.run_for(0);
    b.swatch->paint(RGB(0, 255, 255));
    app.run_for(0);
    // Still the top form's green: the repainted swatch must not show through. After Hide the same
    // pixel must have the new colour and not the red from before.
    EXPECT_EQ(platform.screen().at(20, 30), RGB(0, 255, 0));
    app.form<Top>().Hide();
    app.run_for(0);
    EXPECT_EQ(platform.screen().at(20, 30), RGB(0, 255, 255));
}

TEST_F(Composition, OnlyTheChangedControlIsPresentedAgain) {
    Bottom& b = app.form<Bottom>();
    b.Show();
    app.run_for(0);
    const auto* w = platform.window(platform.main_window());
    // The count is copied, while w points to the live window record, so reading it again after a
    // run shows how many presents were added.
    const int presents = w->presents;
    app.run_for(100); // nothing changed: nothing is presented
    EXPECT_EQ(w->presents, presents);

    b.swatch->paint(RGB(0, 255, 255));
    app.run_for(0);
    EXPECT_EQ(w->presents, presents + 1);
    ASSERT_EQ(w->last_changed.size(), 1u);
    // The changed region must be exactly the swatch's rectangle, not the whole form.
    EXPECT_EQ(w->last_changed[0], (Rect{10, 20, 30, 40}));
    EXPECT_EQ(platform.screen().at(25, 40), RGB(0, 255, 255));
}

TEST_F(Composition, MovingAControlRepaintsWhereItWasAndWhereItIs) {
    Bottom& b = app.form<Bottom>();
    b.Show();
    app.run_for(0);
    b.swatch->set_bounds({100, 100, 30, 40});
    app.run_for(0);
    // The old and new places don't overlap, so the form's blue here proves that the old one was
    // painted over.
    EXPECT_EQ(platform.screen().at(10, 20), RGB(0, 0, 128));
    EXPECT_EQ(platform.screen().at(100, 100), RGB(255, 0, 0));
}

TEST_F(Composition, DrawingOnTheFormReachesTheScreen) {
    Bottom& b = app.form<Bottom>();
    b.Show();
    app.run_for(0);
    // Set before Line, so that its coordinates count as pixels.
    b.SetScaleMode(ScaleMode::Pixels);
    b.Line(700, 500, 720, 500, RGB(255, 255, 255));
    app.run_for(0);
    EXPECT_EQ(platform.screen().at(710, 500), RGB(255, 255, 255));
    // Both end points are drawn: 700 to 720 makes 21 columns, one row high.
    EXPECT_EQ(platform.window(platform.main_window())->last_changed.at(0), (Rect{700, 500, 21, 1}));
}

TEST_F(Composition, AFormNotMaximisedGetsAWindowOfItsOwnCentredOnTheScreen) {
    app.form<Bottom>().Show();
    Dialog& d = app.form<Dialog>();
    d.Show();
    app.run_for(0);
    ASSERT_NE(d.hWnd(), platform.main_window());
    const auto* w = platform.window(d.hWnd());
    ASSERT_NE(w, nullptr);
    // Centring rounds down: (801 - 200) / 2 gives 300 and (601 - 100) / 2 gives 250.
    EXPECT_EQ(w->spec.bounds, (Rect{300, 250, 200, 100}));
    EXPECT_EQ(w->frame.at(0, 0), RGB(255, 255, 0));
    // Kept before the unload, so that the window can be looked up afterwards without touching d.
    const WindowId own = d.hWnd();
    app.unload(d);
    EXPECT_EQ(platform.window(own), nullptr);
}

// A plain opaque label hides what lies under it, drawing and lower controls alike, while
// controls above it still show; a label with text or see-through lets the rest show again.
TEST_F(Composition, APlainLabelCoversWhatLiesUnderItAndNothingMore) {
    Bottom& b = app.form<Bottom>();
    b.SetScaleMode(ScaleMode::Pixels);
    // Drawn before Show and expected to last, so a Cls after this point would break the checks on
    // row 30.
    b.Line(0, 30, 800, 30, RGB(255, 255, 255)); // the form's own drawing, under the label
    auto& box = static_cast<Label&>(b.add_control(std::make_unique<Label>("box")));
    box.set_bounds({5, 5, 200, 100}); // over the swatch at (10, 20)-(39, 59)
    box.SetBackColor(RGB(255, 255, 255));
    // Added after the label, and so above it; the form's first swatch was added earlier and lies
    // below.
    auto& above = static_cast<Swatch&>(b.add_control(std::make_unique<Swatch>("up", RGB(0, 0, 0))));
    above.set_bounds({50, 50, 10, 10});
    b.Show();
    app.run_for(0);

    // Only the see-through row expects the first swatch's red. The line outside the label and the
    // upper swatch must look the same in every row.
    struct Look {
        const char* what;
        int back_style;
        const char* caption;
        Colour swatch_area, line_outside_label, above;
    } looks[] = {
        {"plain", 1, "", RGB(0, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0)},
        {"see-through", 0, "", RGB(255, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0)},
        {"with text", 1, "x", RGB(0, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0)},
    };
    for (const Look& l : looks) {
        box.SetBackStyle(l.back_style);
        box.SetCaption(l.caption);
        // The label is white before each round, so cyan on the screen can only come from this
        // round's painting.
        box.SetBackColor(RGB(0, 255, 255));
        app.run_for(0);
        const Image& s = platform.screen();
        EXPECT_EQ(s.at(30, 40), l.swatch_area) << l.what; // the swatch's place
        // This point is on the white line but under the label: an opaque label hides the line, a
        // see-through one shows it.
        EXPECT_EQ(s.at(150, 30), l.back_style ? RGB(0, 255, 255) : RGB(255, 255, 255)) << l.what;
        EXPECT_EQ(s.at(300, 30), l.line_outside_label) << l.what;
        EXPECT_EQ(s.at(55, 55), l.above) << l.what;
        // The label starts at (5, 5) and is 200 by 100, so (204, 104) is its last pixel and (205,
        // 104) is already the form.
        EXPECT_EQ(s.at(204, 104), l.back_style ? RGB(0, 255, 255) : RGB(0, 0, 128)) << l.what;
        EXPECT_EQ(s.at(205, 104), RGB(0, 0, 128)) << l.what;
        box.SetBackColor(RGB(255, 255, 255));
        app.run_for(0);
    }
}

TEST_F(Composition, ExposedWindowIsPresentedWhole) {
    app.form<Bottom>().Show();
    app.run_for(0);
    // No form has changed here; the event alone must bring the whole 801 by 601 window out again.
    platform.push({.kind = EventKind::Exposed, .window = platform.main_window()});
    app.run_for(0);
    EXPECT_EQ(platform.window(platform.main_window())->last_changed.at(0), (Rect{0, 0, 801, 601}));
}

} // namespace
} // namespace vx::composition
