// Forms as the desktop sees their windows: the name the shared full-screen window is listed
// under while forms come and go over it, which windows ask for no title bar, and a window of
// its own being on the screen before its Activate handler runs.
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"

#include <gtest/gtest.h>

#include <string>

namespace vx::form_windows {
namespace {

class FullScreen : public Form {
public:
    FullScreen(Application& app, std::string name, std::string caption)
        : Form(app, std::move(name)) {
        SetWindowState(WindowState::Maximized);
        SetCaption(std::move(caption));
    }
};
struct Hub : FullScreen {
    explicit Hub(Application& a) : FullScreen(a, "Hub", " Hub ") {}
};
struct Pattern : FullScreen { // the pattern screens carry no caption
    explicit Pattern(Application& a) : FullScreen(a, "Pattern", "") {}
};
struct Named : FullScreen {
    explicit Named(Application& a) : FullScreen(a, "Named", "Named") {}
};

class FormWindows : public ::testing::Test {
protected:
    std::string title() { return platform.window(platform.main_window())->title; }
    HeadlessPlatform platform;
    Application app{platform};
};

TEST_F(FormWindows, TheSharedWindowKeepsTheNameOfTheFrontMostFormThatHasOne) {
    app.form<Hub>().Show();
    EXPECT_EQ(title(), " Hub ");
    app.form<Pattern>().Show(); // captionless: the hub's name stays
    EXPECT_EQ(title(), " Hub ");
    app.form<Pattern>().Hide();
    EXPECT_EQ(title(), " Hub ");

    app.form<Named>().Show();
    EXPECT_EQ(title(), "Named");
    app.form<Named>().Hide();
    EXPECT_EQ(title(), " Hub ");

    app.form<Named>().Show();
    app.unload(app.form<Named>());
    EXPECT_EQ(title(), " Hub ");

    // Brought to the front again, and renamed while behind and while in front.
    app.form<Named>().Show();
    app.form<Hub>().Show();
    EXPECT_EQ(title(), " Hub ");
    app.form<Named>().SetCaption("Behind");
    EXPECT_EQ(title(), " Hub ");
    app.form<Hub>().SetCaption(" Hub 2 ");
    EXPECT_EQ(title(), " Hub 2 ");
}

struct Dialog : Form {
    explicit Dialog(Application& a) : Form(a, "Dialog") {
        SetBorderStyle(BorderStyle::FixedDialog);
        ShowInTaskbar = false;
        SetWidth(6240);
        SetHeight(2820);
    }
};

TEST_F(FormWindows, AWindowWithNeitherCaptionNorControlBoxAsksForNoTitleBar) {
    struct Case {
        std::string caption;
        bool control_box;
        bool borderless;
    };
    for (const Case& c : {Case{"", false, true}, Case{"", true, false}, Case{"About", false, false},
                          Case{"About", true, false}}) {
        Dialog& d = app.form<Dialog>();
        d.SetCaption(c.caption);
        d.ControlBox = c.control_box;
        d.Show();
        const auto* w = platform.window(d.hWnd());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->spec.borderless, c.borderless) << '"' << c.caption << "\" " << c.control_box;
        EXPECT_TRUE(w->spec.dialog);
        // The design size is the window's outer size either way.
        EXPECT_EQ(w->spec.bounds.width, 416);
        EXPECT_EQ(w->spec.bounds.height, 188);
        app.unload(d);
    }
}

// A window of its own shows its first frame before Activate runs: that handler may hold the
// thread for a while, and the window would sit on the screen empty meanwhile.
struct Busy : Dialog {
    explicit Busy(Application& a) : Dialog(a) { ControlBox = false; }
    void Form_Activate() override {
        const auto* w = static_cast<HeadlessPlatform&>(app().platform()).window(hWnd());
        presents_at_activate = w ? w->presents : -1;
        if (w && w->presents > 0) first_frame = w->frame;
        Line(0, 0, 3000, 2000, RGB(255, 255, 0));
    }
    int presents_at_activate = -1;
    Image first_frame;
};

TEST_F(FormWindows, AWindowOfItsOwnIsPresentedBeforeItsActivate) {
    Busy& b = app.form<Busy>();
    b.SetBackColor(RGB(17, 5, 175));
    b.Cls();
    b.Show();
    EXPECT_EQ(b.presents_at_activate, 1);
    ASSERT_EQ(b.first_frame.width(), 416);
    ASSERT_EQ(b.first_frame.height(), 188);
    for (Point p : {Point{0, 0}, Point{415, 187}, Point{200, 90}})
        EXPECT_EQ(b.first_frame.at(p.x, p.y), RGB(17, 5, 175)) << p.x << "," << p.y;
}

} // namespace
} // namespace vx::form_windows
