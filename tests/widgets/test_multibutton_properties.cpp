// The button's properties: what a new control starts with, and what every setter does
// besides storing (repaint or not, the names the host is told, the special rules).
#include "widget_test_support.h"

#include <functional>

namespace vx::multibutton_properties {
namespace {

using test::HostTest;

TEST_F(HostTest, NewControlStartsWithTheNewValues) {
    // The font is set before the button is added, because a new control takes the font its window
    // has at that moment.
    host().SetFont({"Comic Sans MS", 12, true});
    MultiButton& b = host().add("cmd", {0, 0, 73, 21});
    EXPECT_TRUE(b.Enabled());
    EXPECT_EQ(b.Font(), (FontSpec{"Comic Sans MS", 12, true})); // the host window's font
    // This start value is not the one a layout assumes for a missing entry, so a new button and
    // one loaded without entries differ in their text colour.
    EXPECT_EQ(b.ForeColor(), 0x00000000u);
    EXPECT_EQ(b.MousePointer(), 0);
    EXPECT_FALSE(b.GetPicture().has_image());
    EXPECT_EQ(b.BorderColor(), 0x80000010u);
    EXPECT_EQ(b.FillColor(), 0x8000000Fu);
    EXPECT_EQ(b.Caption(), "MultiButton");
    EXPECT_EQ(b.HoverForeColor(), 0x80000008u);
    EXPECT_TRUE(b.RedrawOnHover());
    EXPECT_EQ(b.HoverFillColor(), 0x8000000Fu);
    EXPECT_EQ(b.HoverBorderColor(), 0x80000008u);
    EXPECT_EQ(b.Alignment(), 2);
    EXPECT_EQ(b.PictureAlignment(), 0);
    EXPECT_EQ(b.ActiveBorderColor(), 0x00FFFFFFu);
    EXPECT_EQ(b.ActiveForeColor(), 0x80000008u);
    EXPECT_EQ(b.ActiveFillColor(), 0x8000000Fu);
    EXPECT_FALSE(b.MouseIcon().has_image());
    EXPECT_EQ(b.VerticalAlignment(), 1);
    EXPECT_FALSE(b.Value());
    EXPECT_EQ(b.CheckedBorderColor(), 0x80000005u);
    EXPECT_EQ(b.CheckedFillColor(), 0x8000000Fu);
    EXPECT_EQ(b.CheckedForeColor(), 0x80000008u);
    EXPECT_EQ(b.ButtonMode(), 0);
    EXPECT_EQ(b.OptionName(), "");
    EXPECT_FALSE(b.CheckedPicture().has_image());
    EXPECT_EQ(b.BackColor(), 0x8000000Fu);
    EXPECT_EQ(b.CornerRadius(), 0);
    EXPECT_EQ(b.BorderStyle(), 0);
    EXPECT_FALSE(b.OwnerDrawn());
    // Its own surface, in pixels, and a container for frames' options.
    ASSERT_NE(b.surface(), nullptr);
    // With the surface measured in pixels, its width equals the 73 given in the bounds without any
    // conversion.
    EXPECT_EQ(b.surface()->ScaleMode(), ScaleMode::Pixels);
    EXPECT_EQ(b.surface()->ScaleWidth(), 73);
    EXPECT_TRUE(b.is_container());
    EXPECT_EQ(b.TypeName(), "MultiButton");
}

// Counts repaints through the owner-drawn event, which every painting raises instead.
class SetterTest : public HostTest {
protected:
    void SetUp() override {
        b = &host().add("cmd", {0, 0, 73, 21});
        // Owner drawing is switched on before PropertyChanged is attached, so its own notification
        // is not recorded. It must stay on throughout a test, since paintings are counted only
        // through DrawButton.
        b->SetOwnerDrawn(true);
        b->DrawButton = [this](Surface&, MultiButton&, bool, bool, bool) { ++paints; };
        b->PropertyChanged = [this](const std::string& n) { notified.push_back(n); };
        paints = 0;
    }
    // Called after a test's preparation, so that the counts cover only the setter being examined.
    void reset() {
        paints = 0;
        notified.clear();
    }
    MultiButton* b = nullptr;
    int paints = 0;
    std::vector<std::string> notified;
};

// The cases run in turn on one button, and only the counters are cleared between them, so the
// values add up. That is why a few of them can still be read back after the loop. ButtonMode is
// not in the table because it tells the host more than one name.
TEST_F(SetterTest, EachSetterRepaintsAsItsPropertySaysAndNamesItselfToTheHost) {
    struct Case {
        const char* property;
        // The setters that take a picture capture it, and a plain function pointer cannot hold a
        // capturing lambda.
        std::function<void(MultiButton&)> set;
        bool repaints;
    };
    const Picture pic = test::solid_picture(16, 16, RGB(1, 2, 3));
    const Case cases[] = {
        {"Enabled", [](MultiButton& m) { m.SetEnabled(false); }, true},
        {"Font",
         [](MultiButton& m) {
             m.SetFont({"Arial", 10});
         },
         true},
        {"ForeColor", [](MultiButton& m) { m.SetForeColor(RGB(1, 1, 1)); }, true},
        {"MousePointer", [](MultiButton& m) { m.SetMousePointer(11); }, false},
        {"Picture", [&](MultiButton& m) { m.SetPicture(pic, "p"); }, true},
        {"BorderColor", [](MultiButton& m) { m.SetBorderColor(RGB(1, 1, 1)); }, true},
        {"FillColor", [](MultiButton& m) { m.SetFillColor(RGB(1, 1, 1)); }, true},
        {"Caption", [](MultiButton& m) { m.SetCaption("&Go"); }, true},
        {"HoverForeColor", [](MultiButton& m) { m.SetHoverForeColor(RGB(1, 1, 1)); }, false},
        {"RedrawOnHover", [](MultiButton& m) { m.SetRedrawOnHover(false); }, false},
        {"HoverFillColor", [](MultiButton& m) { m.SetHoverFillColor(RGB(1, 1, 1)); }, false},
        {"HoverBorderColor", [](MultiButton& m) { m.SetHoverBorderColor(RGB(1, 1, 1)); }, false},
        {"Alignment", [](MultiButton& m) { m.SetAlignment(0); }, true},
        {"PictureAlignment", [](MultiButton& m) { m.SetPictureAlignment(1); }, true},
        {"ActiveBorderColor", [](MultiButton& m) { m.SetActiveBorderColor(RGB(1, 1, 1)); }, false},
        {"ActiveForeColor", [](MultiButton& m) { m.SetActiveForeColor(RGB(1, 1, 1)); }, false},
        {"ActiveFillColor", [](MultiButton& m) { m.SetActiveFillColor(RGB(1, 1, 1)); }, false},
        {"MouseIcon", [&](MultiButton& m) { m.SetMouseIcon(pic, "p"); }, false},
        {"VerticalAlignment", [](MultiButton& m) { m.SetVerticalAlignment(2); }, true},
        {"Value", [](MultiButton& m) { m.SetValue(true); }, true},
        {"CheckedBorderColor", [](MultiButton& m) { m.SetCheckedBorderColor(RGB(1, 1, 1)); }, true},
        {"CheckedFillColor", [](MultiButton& m) { m.SetCheckedFillColor(RGB(1, 1, 1)); }, true},
        {"CheckedForeColor", [](MultiButton& m) { m.SetCheckedForeColor(RGB(1, 1, 1)); }, true},
        {"OptionName", [](MultiButton& m) { m.SetOptionName("grp"); }, false},
        {"CheckedPicture", [&](MultiButton& m) { m.SetCheckedPicture(pic, "p"); }, true},
        {"BackColor", [](MultiButton& m) { m.SetBackColor(RGB(1, 1, 1)); }, true},
        {"CornerRadius", [](MultiButton& m) { m.SetCornerRadius(7); }, true},
        {"BorderStyle", [](MultiButton& m) { m.SetBorderStyle(1); }, true},
        {"OwnerDrawn", [](MultiButton& m) { m.SetOwnerDrawn(true); }, true},
    };
    // The comparison is exact: one painting or none, and a single name. A setter that repainted
    // twice or named a second property would fail.
    for (const Case& c : cases) {
        reset();
        c.set(*b);
        EXPECT_EQ(paints, c.repaints ? 1 : 0) << c.property;
        EXPECT_EQ(notified, std::vector<std::string>{c.property}) << c.property;
    }
    EXPECT_EQ(b->Font(), (FontSpec{"Arial", 10}));
    EXPECT_EQ(b->MousePointer(), 11);
    EXPECT_EQ(b->CornerRadius(), 7);
}

TEST_F(SetterTest, RefreshRepaintsWithoutTellingTheHost) {
    b->Refresh();
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(notified.empty());
}

TEST_F(SetterTest, CaptionSetsTheAccessKey) {
    // The letter keeps the case it has in the caption. The second caption has only a doubled
    // ampersand, so the earlier key must be cleared and not left over.
    b->SetCaption("E&xit");
    EXPECT_EQ(b->AccessKeys(), "x");
    b->SetCaption("R&&D");
    EXPECT_EQ(b->AccessKeys(), "");
}

// CornerRadius returns early when nothing changes. Not every setter does: setting OwnerDrawn to
// true again, or the same ButtonMode, still repaints and notifies.
TEST_F(SetterTest, SettingTheSameCornerRadiusDoesNothing) {
    b->SetCornerRadius(10);
    reset();
    b->SetCornerRadius(10);
    EXPECT_EQ(paints, 0);
    EXPECT_TRUE(notified.empty());
}

TEST_F(SetterTest, FrameModeMovesTheCaptionToTheBorderAndStopsHoverLooks) {
    // Only the centred alignment is changed by frame mode, so the test means nothing unless the
    // button starts with 1.
    ASSERT_EQ(b->VerticalAlignment(), 1);
    b->SetValue(true);
    reset();
    b->SetButtonMode(button_mode::Frame);
    EXPECT_EQ(b->VerticalAlignment(), 0);
    EXPECT_FALSE(b->RedrawOnHover());
    EXPECT_FALSE(b->Value());
    // Four properties are announced but the button is painted once, so the mode change must not
    // repaint for each of them.
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(notified, (std::vector<std::string>{"VerticalAlignment", "RedrawOnHover",
                                                  "ButtonMode", "Value"}));
    // A frame's caption is never centred vertically.
    b->SetVerticalAlignment(1);
    EXPECT_EQ(b->VerticalAlignment(), 0);
    b->SetVerticalAlignment(2);
    EXPECT_EQ(b->VerticalAlignment(), 2);
    // Bottom alignment survives becoming a frame again.
    reset();
    // Alignment 2 is not touched, so its name is missing from the list this time. RedrawOnHover is
    // named again although it was already off.
    b->SetButtonMode(button_mode::Frame);
    EXPECT_EQ(b->VerticalAlignment(), 2);
    EXPECT_EQ(notified, (std::vector<std::string>{"RedrawOnHover", "ButtonMode", "Value"}));
}

TEST_F(SetterTest, ButtonModeAlwaysClearsValueAndRepaintsEvenWhenUnchanged) {
    b->SetButtonMode(button_mode::Check);
    b->SetValue(true);
    reset();
    // The mode is the same as before, yet the value set above is lost. Code that wants a checked
    // button must set the mode first and the value second.
    b->SetButtonMode(button_mode::Check);
    EXPECT_FALSE(b->Value());
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(notified, (std::vector<std::string>{"ButtonMode", "Value"}));
    EXPECT_TRUE(b->RedrawOnHover()); // only a frame loses its hover looks
}

TEST_F(HostTest, ButtonModeDoesNotUncheckTheGroup) {
    MultiButton& a = host().add("a", {0, 0, 50, 20});
    MultiButton& b = host().add("b", {60, 0, 50, 20});
    for (MultiButton* m : {&a, &b}) {
        m->SetButtonMode(button_mode::Check);
        m->SetOptionName("g");
    }
    a.SetValue(true);
    // Both buttons are in one group, and a is checked. Setting the mode clears b without the group
    // step, so a must keep its value.
    b.SetButtonMode(button_mode::Check); // clears b's Value only
    EXPECT_TRUE(a.Value());
}

// The group step belongs to SetValue(true) and not just to a click. Checking b switches off a,
// which has the same name, and leaves the one whose name differs in case. The host's Click
// handlers stay silent throughout.
TEST_F(HostTest, CheckingThroughValueUnchecksTheGroupButNeverClicks) {
    MultiButton& a = host().add("a", {0, 0, 50, 20});
    MultiButton& b = host().add("b", {60, 0, 50, 20});
    MultiButton& other = host().add("other", {120, 0, 50, 20});
    int clicks = 0;
    for (MultiButton* m : {&a, &b, &other}) {
        m->SetButtonMode(button_mode::Check);
        m->Click = [&] { ++clicks; };
    }
    a.SetOptionName("colour");
    b.SetOptionName("colour");
    other.SetOptionName("Colour"); // case matters
    a.SetValue(true);
    other.SetValue(true);
    b.SetValue(true);
    EXPECT_FALSE(a.Value());
    EXPECT_TRUE(b.Value());
    EXPECT_TRUE(other.Value());
    EXPECT_EQ(clicks, 0);
    // The group step happens whatever the mode, as long as there is a group name.
    a.SetButtonMode(button_mode::Push);
    // a is a push button now, and setting its value still unchecks b. A click on a push button, by
    // contrast, does no group step.
    a.SetValue(true);
    EXPECT_FALSE(b.Value());
}

// Both buttons have an empty option name, and that does not make them a group: the other one stays
// checked. Only b's paintings are counted, so the single one is its own.
TEST_F(SetterTest, CheckingWithoutAGroupOnlyRepaints) {
    MultiButton& other = host().add("other", {100, 0, 50, 20});
    other.SetValue(true);
    reset();
    b->SetValue(true);
    EXPECT_TRUE(b->Value());
    EXPECT_TRUE(other.Value());
    EXPECT_EQ(paints, 1);
}

} // namespace
} // namespace vx::multibutton_properties
