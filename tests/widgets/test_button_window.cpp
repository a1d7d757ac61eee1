// A small window of buttons built from a layout, as the screens build theirs: a row of push,
// check and option buttons and a frame holding options. Set VX_WIDGET_SNAPSHOT to a file
// name to get what the screen shows as a PPM image, to look at it.
#include "widget_test_support.h"

#include <cstdio>
#include <cstdlib>

namespace vx::button_window {
namespace {

// Positions and sizes are 15 units to the pixel: Left = 150 is pixel 10, Width = 1095 is 73
// pixels. Colours are written blue, green, red, so &H00400000& is RGB(0, 0, 64). The tests below
// rely on these numbers and on the order of the blocks. Options sharing an OptionName exclude each
// other; chkCheck has none and stands alone.
constexpr const char* kDemoLayout = R"(Begin Form frmButtonDemo
   Caption = "Buttons"
   WindowState = 2
   BorderStyle = 0
   ScaleMode = 3
   BackColor = &H00400000&
   AutoRedraw = True
   Begin MultiButton cmdPush
      Left = 150
      Top = 150
      Width = 1095
      Height = 315
      Caption = "&Push"
      ForeColor = &H00000000&
      CornerRadius = 10
      BackColor = &H00400000&
   End
   Begin MultiButton chkCheck
      Left = 1350
      Top = 150
      Width = 1095
      Height = 315
      Caption = "&Check"
      ButtonMode = 1
      CheckedFillColor = &H0000FFFF&
   End
   Begin MultiButton optColour(0)
      Left = 2550
      Top = 150
      Width = 1095
      Height = 315
      Caption = "&Red"
      ButtonMode = 1
      OptionName = "colour"
      Value = True
      CheckedFillColor = &H0000FFFF&
   End
   Begin MultiButton optColour(1)
      Left = 3750
      Top = 150
      Width = 1095
      Height = 315
      Caption = "&Blue"
      ButtonMode = 1
      OptionName = "colour"
      CheckedFillColor = &H0000FFFF&
   End
   Begin MultiButton fraSpeed
      Left = 150
      Top = 750
      Width = 3000
      Height = 1200
      Caption = " Speed "
      ButtonMode = 2
      VerticalAlignment = 0
      RedrawOnHover = False
      FillColor = &H00800000&
      BorderColor = &H0000FFFF&
      ForeColor = &H0000FFFF&
      BackColor = &H00400000&
      Begin MultiButton optSpeed(0)
         Left = 150
         Top = 300
         Width = 1095
         Height = 315
         Caption = "Slow"
         ButtonMode = 1
         OptionName = "speed"
         Value = True
         ForeColor = &H00FFFFFF&
         FillColor = &H00800000&
         CheckedForeColor = &H0000FFFF&
         CheckedFillColor = &H00800000&
         BackColor = &H00800000&
      End
      Begin MultiButton optSpeed(1)
         Left = 1500
         Top = 300
         Width = 1095
         Height = 315
         Caption = "Fast"
         ButtonMode = 1
         OptionName = "speed"
         ForeColor = &H00FFFFFF&
         FillColor = &H00800000&
         CheckedForeColor = &H0000FFFF&
         CheckedFillColor = &H00800000&
         BackColor = &H00800000&
      End
   End
End
)";

// Records clicks by button name, with the index added for members of a control array, so a test
// can compare the whole sequence at once.
class frmButtonDemo : public Form {
public:
    // The base constructor has already built the controls from the registered layout, nested ones
    // included, so the loop reaches the options inside the frame too. A control that is not a
    // MultiButton would throw std::bad_cast here.
    explicit frmButtonDemo(Application& a) : Form(a, "frmButtonDemo") {
        for (Control* c : Controls()) {
            auto& b = dynamic_cast<MultiButton&>(*c);
            b.Click = [this, &b] {
                clicks.push_back(b.Name() + (b.Index() >= 0 ? std::to_string(b.Index()) : ""));
            };
        }
    }
    // An index of -1 asks for a button outside a control array.
    MultiButton& button(const char* name, int index = -1) { return ctl<MultiButton>(name, index); }
    std::vector<std::string> clicks;
};

// Writes binary PPM: a text header, then three bytes a pixel in red, green, blue order, rows from
// the top. Mode "wb" keeps Windows from altering bytes that look like line ends. A path that
// cannot be opened is skipped, so a snapshot cannot fail a test.
void write_ppm(const Image& img, const char* path) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return;
    std::fprintf(f, "P6\n%d %d\n255\n", img.width(), img.height());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const Colour c = img.at(x, y);
            const unsigned char rgb[3] = {static_cast<unsigned char>(red_of(c)),
                                          static_cast<unsigned char>(green_of(c)),
                                          static_cast<unsigned char>(blue_of(c))};
            std::fwrite(rgb, 1, 3, f);
        }
    std::fclose(f);
}

class ButtonWindow : public test::HostTest {
protected:
    // The widgets and the layout must be registered before the form is first asked for, since its
    // constructor already walks the controls. run_for(0) then handles what is pending, so the
    // tests start with the window drawn.
    void SetUp() override {
        register_widgets();
        register_layout("frmButtonDemo", kDemoLayout);
        app.form<frmButtonDemo>().Show();
        app.run_for(0);
    }
    // Runs after each test of this fixture and overwrites the file, so run a single test to keep
    // its picture.
    void TearDown() override {
        if (const char* path = std::getenv("VX_WIDGET_SNAPSHOT"))
            write_ppm(platform.screen(), path);
    }
    frmButtonDemo& demo() { return app.form<frmButtonDemo>(); }
    // Near the bottom-left corner: clear of the options a frame holds.
    void click(const MultiButton& b) {
        // For fraSpeed this is (15, 125), while its options end at row 91.
        Rect r = b.form_bounds();
        platform.click(r.x + 5, r.bottom() - 5);
        app.run_for(0);
    }
};

TEST_F(ButtonWindow, LoadsInLayoutOrderAndShowsEveryButton) {
    std::vector<std::string> names;
    for (Control* c : demo().Controls()) names.push_back(c->Name());
    // A frame comes before the options nested in it, and members of a control array share one
    // name.
    EXPECT_EQ(names, (std::vector<std::string>{"cmdPush", "chkCheck", "optColour", "optColour",
                                               "fraSpeed", "optSpeed", "optSpeed"}));
    const Image& screen = platform.screen();
    // The push button's rounded corner shows the window behind it; its edge is the shadow.
    EXPECT_EQ(screen.at(10, 10), RGB(0, 0, 64));
    // The button is 73 pixels wide, so 36 is the middle of its top edge, well away from the
    // rounded corners.
    EXPECT_EQ(screen.at(10 + 36, 10), *translate_colour(sys::ButtonShadow));
    // The checked option shows its checked fill, the other one the button face.
    EXPECT_EQ(screen.at(170 + 5, 20), RGB(255, 255, 0));
    // Left = 3750 puts this option at pixel 250; 5 pixels in is past the edge and on the fill.
    EXPECT_EQ(screen.at(250 + 5, 20), *translate_colour(sys::ButtonFace));
    // The frame: its border, and the options inside it on the frame's fill.
    const Rect fra = demo().button("fraSpeed").form_bounds();
    // 150 / 15 = 10, 750 / 15 = 50, 3000 / 15 = 200 and 1200 / 15 = 80.
    EXPECT_EQ(fra, (Rect{10, 50, 200, 80}));
    EXPECT_EQ(screen.at(fra.x, fra.bottom() - 1), RGB(255, 255, 0));
    // Row 125 is below the options and above the border on row 129, so only the frame's own fill
    // shows.
    EXPECT_EQ(screen.at(fra.x + 100, fra.bottom() - 5), RGB(0, 0, 128));
    const Rect slow = demo().button("optSpeed", 0).form_bounds();
    // A nested control's place counts from its frame: 10 + 150 / 15 = 20 across and 50 + 300 / 15
    // = 70 down.
    EXPECT_EQ(slow, (Rect{20, 70, 73, 21}));
    EXPECT_EQ(screen.at(slow.x + 36, slow.y), *translate_colour(sys::WindowBackground));
}

TEST_F(ButtonWindow, ClicksWorkTheirWayThroughTheWindow) {
    click(demo().button("chkCheck"));
    click(demo().button("optColour", 1));
    click(demo().button("optSpeed", 1));
    click(demo().button("fraSpeed")); // frames click too, unseen
    // Checking one option unchecks its partner, but the partner reports no click of its own.
    EXPECT_EQ(demo().clicks,
              (std::vector<std::string>{"chkCheck", "optColour1", "optSpeed1", "fraSpeed"}));
    EXPECT_TRUE(demo().button("chkCheck").Value());
    EXPECT_FALSE(demo().button("optColour", 0).Value());
    EXPECT_TRUE(demo().button("optColour", 1).Value());
    // The "speed" pair changes without disturbing the "colour" pair.
    EXPECT_FALSE(demo().button("optSpeed", 0).Value());
    EXPECT_TRUE(demo().button("optSpeed", 1).Value());
    // Access keys from the saved captions.
    platform.key_down('R', shiftmask::Alt);
    // The key press is only queued until the loop runs.
    app.run_for(0);
    EXPECT_TRUE(demo().button("optColour", 0).Value());
    EXPECT_FALSE(demo().button("optColour", 1).Value());
    EXPECT_EQ(platform.screen().at(170 + 5, 20), RGB(255, 255, 0));
}

// A toolbar-like column: moving the pointer repaints only the buttons whose look changes.
class Toolbar : public test::HostTest {
protected:
    // Button i starts at row 10 + 45 * i and is 37 high, which leaves a gap of 8 rows before the
    // next one. The pointer tests use these rows.
    void SetUp() override {
        for (int i = 0; i < 13; ++i) {
            MultiButton& b = host().add("cmd", {10, 10 + i * 45, 113, 37}, nullptr, i);
            b.SetCornerRadius(10);
            b.SetCaption("Pattern " + std::to_string(i));
            b.SetHoverFillColor(RGB(0, 0, 255));
            buttons.push_back(&b);
        }
        show();
    }
    // Looks the window up on each call, so presents and last_changed are current.
    const HeadlessPlatform::Window& window() { return *platform.window(platform.main_window()); }
    Rect bounds(int i) { return buttons[static_cast<size_t>(i)]->form_bounds(); }
    std::vector<MultiButton*> buttons;
};

TEST_F(Toolbar, PointerMovesRepaintOnlyTheButtonsWhoseLookChanges) {
    // Counts from after the first showing; each ++presents below expects exactly one more present.
    int presents = window().presents;
    // Row 155, inside button 3, which covers rows 145 to 181.
    move(30, 10 + 3 * 45 + 10);
    EXPECT_EQ(window().presents, ++presents);
    EXPECT_EQ(window().last_changed, std::vector<Rect>{bounds(3)});
    EXPECT_EQ(platform.screen().at(bounds(3).x + 56, bounds(3).y + 2), RGB(0, 0, 255));

    move(70, 10 + 3 * 45 + 20); // within the same button: nothing to show
    // Lets the hover timer run for a while, to show that its checks alone repaint nothing.
    app.run_for(100);
    EXPECT_EQ(window().presents, presents);

    // Button 4 lights up at once, but button 3 keeps its hover look until its own timer runs, so
    // the two repaints come as separate presents.
    move(30, 10 + 4 * 45 + 10);
    EXPECT_EQ(window().presents, ++presents);
    EXPECT_EQ(window().last_changed, std::vector<Rect>{bounds(4)});
    app.run_for(25); // button 3's timer finds the pointer gone
    EXPECT_EQ(window().presents, ++presents);
    EXPECT_EQ(window().last_changed, std::vector<Rect>{bounds(3)});

    // Row 227 is one past the last row of button 4's rectangle, yet the button still counts the
    // pointer as on it and keeps its hover look.
    move(30, 10 + 4 * 45 + 37); // in the gap, on button 4's inclusive bottom edge
    app.run_for(100);
    EXPECT_EQ(window().presents, presents);
    move(600, 400); // away from every button
    // No button is entered here, so the single repaint comes from button 4's timer noticing that
    // the pointer has left.
    app.run_for(25);
    EXPECT_EQ(window().presents, ++presents);
    EXPECT_EQ(window().last_changed, std::vector<Rect>{bounds(4)});
    // With no button hovered, half a second more must bring no further present.
    app.run_for(500);
    EXPECT_EQ(window().presents, presents);
}

} // namespace
} // namespace vx::button_window
