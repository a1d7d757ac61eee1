// The button in saved window layouts: the 30 keys, defaults left out, loading without the
// setters' effects, and malformed entries reported with their file and line.
#include "widget_test_support.h"

namespace vx::multibutton_layout {
namespace {

using test::HostTest;

// A window built from a layout registered under its name.
class LayoutHost : public Form {
public:
    LayoutHost(Application& a, const std::string& name) : Form(a, name) {}
};

// load() wraps the given entries in a window with one button and returns that button, and
// error_line() turns a failed load into a line number. Most tests therefore state only the entries
// they are about.
class ButtonLayouts : public HostTest {
protected:
    void SetUp() override {
        // The widget type and the picture names must be known before a layout can refer to them.
        // The two pictures differ in size, so a test can tell from the width which one was loaded.
        register_widgets();
        register_picture("tool.chart", test::solid_picture(32, 32, RGB(9, 9, 9)));
        register_picture("tool.tick", test::solid_picture(16, 16, RGB(8, 8, 8), true));
    }
    // Registers a window holding one button with these entries and loads it.
    MultiButton& load(const std::string& name, const std::string& entries) {
        register_layout(name, "Begin Form " + name + "\n  Begin MultiButton cmd\n" + entries +
                                  "  End\nEnd\n");
        // Each window is held by pointer, so the button returned here stays valid when a later
        // load makes the vector grow.
        forms_.push_back(std::make_unique<LayoutHost>(app, name));
        return forms_.back()->ctl<MultiButton>("cmd");
    }
    // Writes the pairs from save_properties() back as layout lines, in the same order, so that
    // saved output can be loaded again as it is.
    static std::string entries_text(const std::vector<std::pair<std::string, std::string>>& e) {
        std::string out;
        for (const auto& [k, v] : e) out += "    " + k + " = " + v + "\n";
        return out;
    }
    // The file line of a LayoutError raised while loading, or -1.
    int error_line(const std::string& name, const std::string& entries) {
        // A load that succeeds gives -1, which matches no real line, so a missing error shows up
        // as a plain mismatch. The layout's name serves as the file name in the error.
        try {
            load(name, entries);
        } catch (const LayoutError& e) {
            EXPECT_EQ(e.file(), name);
            return e.line();
        }
        return -1;
    }
    // Members of this class are destroyed before those of its base, so the windows go before the
    // fixture they were built on.
    std::vector<std::unique_ptr<LayoutHost>> forms_;
};

// A new control starts with ForeColor 0, while the default used for saving is 0x80000012. The two
// differ, so the entry is written even though nobody set it; the other properties start at their
// saved defaults.
TEST_F(ButtonLayouts, ANewControlSavesOnlyItsBlackCaptionColour) {
    MultiButton& b = host().add("cmd", {0, 0, 73, 21});
    using Entries = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(b.save_properties(), (Entries{{"ForeColor", "&H00000000&"}}));
}

// An absent entry means the saved default and not the value of a newly added control: ForeColor
// becomes 0x80000012 here, not 0. Nothing then differs from the defaults, so saving gives an empty
// list.
TEST_F(ButtonLayouts, MissingEntriesTakeTheSavedDefaults) {
    MultiButton& b = load("bareButton", "");
    EXPECT_EQ(b.Caption(), "MultiButton");
    EXPECT_EQ(b.ForeColor(), 0x80000012u);
    EXPECT_EQ(b.BorderColor(), 0x80000010u);
    EXPECT_EQ(b.ActiveBorderColor(), 0x00FFFFFFu);
    EXPECT_EQ(b.VerticalAlignment(), 1);
    EXPECT_TRUE(b.RedrawOnHover());
    EXPECT_EQ(b.Font(), FontSpec{});
    EXPECT_TRUE(b.save_properties().empty());
}

TEST_F(ButtonLayouts, SavingWritesChangedKeysInTheFixedOrderAndLoadingReadsThemBack) {
    MultiButton& b = host().add("cmd", {0, 0, 113, 37});
    // Set in an order unlike the saved one.
    b.SetOwnerDrawn(true);
    b.SetBorderStyle(2);
    b.SetCornerRadius(-3);
    b.SetBackColor(RGB(0, 0, 128));
    b.SetCheckedPicture("tool.tick");
    // The quotes inside the name check that saving and loading escape text in matching ways.
    b.SetOptionName("Colour \"A\"");
    // Setting the mode clears Value, so SetValue(true) has to come after it for Value to be saved
    // at all.
    b.SetButtonMode(button_mode::Check);
    b.SetValue(true);
    b.SetCheckedForeColor(RGB(255, 255, 0));
    b.SetCheckedFillColor(RGB(1, 2, 3));
    b.SetCheckedBorderColor(sys::Highlight);
    b.SetVerticalAlignment(2);
    // The name is passed along with the picture because saving writes the name and not the image.
    b.SetMouseIcon(*find_picture("tool.tick"), "tool.tick");
    b.SetActiveFillColor(RGB(4, 5, 6));
    b.SetActiveForeColor(RGB(7, 8, 9));
    b.SetActiveBorderColor(RGB(10, 11, 12));
    b.SetPictureAlignment(1);
    b.SetAlignment(0);
    b.SetHoverBorderColor(RGB(13, 14, 15));
    b.SetHoverFillColor(kNoColour);
    b.SetRedrawOnHover(false);
    b.SetHoverForeColor(RGB(16, 17, 18));
    b.SetCaption("&Red");
    b.SetFillColor(RGB(0, 0, 128));
    b.SetBorderColor(RGB(255, 255, 0));
    b.SetPicture("tool.chart");
    b.SetMousePointer(99);
    b.SetForeColor(sys::ButtonText);
    b.SetFont({"MS Sans Serif", 8.25, true});
    b.SetEnabled(false);

    // The result is a list of pairs whose order is part of the contract. 29 of the 30 keys appear,
    // and the indexes used further down (1 Font, 3 Picture, 9 HoverFillColor) count from 0 in that
    // list.
    const auto saved = b.save_properties();
    std::vector<std::string> keys;
    for (const auto& [k, v] : saved) keys.push_back(k);
    // ForeColor equals its saved default here, so it is left out.
    EXPECT_EQ(keys, (std::vector<std::string>{"Enabled",
                                              "Font",
                                              "MousePointer",
                                              "Picture",
                                              "BorderColor",
                                              "FillColor",
                                              "Caption",
                                              "HoverForeColor",
                                              "RedrawOnHover",
                                              "HoverFillColor",
                                              "HoverBorderColor",
                                              "Alignment",
                                              "PictureAlignment",
                                              "ActiveBorderColor",
                                              "ActiveForeColor",
                                              "ActiveFillColor",
                                              "MouseIcon",
                                              "VerticalAlignment",
                                              "Value",
                                              "CheckedBorderColor",
                                              "CheckedFillColor",
                                              "CheckedForeColor",
                                              "ButtonMode",
                                              "OptionName",
                                              "CheckedPicture",
                                              "BackColor",
                                              "CornerRadius",
                                              "BorderStyle",
                                              "OwnerDrawn"}));
    EXPECT_EQ(saved[1].second, "\"MS Sans Serif\", 8.25, Bold");
    EXPECT_EQ(saved[3].second, "\"tool.chart\"");
    EXPECT_EQ(saved[9].second, "&HFFFFFFFF&");

    MultiButton& r = load("roundTrip", entries_text(saved));
    // Saving the loaded button must give the identical list. Value is written before ButtonMode,
    // so this would fail if loading went through the setters: the later ButtonMode would clear the
    // Value just read.
    EXPECT_EQ(r.save_properties(), saved);
    EXPECT_FALSE(r.Enabled());
    EXPECT_EQ(r.Caption(), "&Red");
    // The access key has no entry of its own; loading derives it from the caption.
    EXPECT_EQ(r.AccessKeys(), "R");
    EXPECT_EQ(r.OptionName(), "Colour \"A\"");
    EXPECT_EQ(r.CornerRadius(), -3);
    EXPECT_EQ(r.MousePointer(), 99);
    // Only the name was saved, so the width of 32 shows that the registered picture was found
    // again.
    EXPECT_EQ(r.GetPicture().width_px(), 32);
    EXPECT_TRUE(r.MouseIcon().has_image());
    EXPECT_EQ(r.CheckedPictureName(), "tool.tick");
    EXPECT_EQ(r.BackColor(), RGB(0, 0, 128));
    EXPECT_EQ(r.HoverFillColor(), kNoColour);
}

// The two options list their entries in opposite orders, so the result must not depend on which
// comes first. The frame has a combination the setters would not leave standing: centred caption,
// checked and hover redraw on.
TEST_F(ButtonLayouts, LoadingStoresValuesWithoutTheSettersEffects) {
    register_layout("twoChecked", R"(Begin Form twoChecked
  Begin MultiButton opt(0)
    ButtonMode = 1
    OptionName = "grp"
    Value = True
  End
  Begin MultiButton opt(1)
    Value = True
    OptionName = "grp"
    ButtonMode = 1
  End
  Begin MultiButton fra
    VerticalAlignment = 1
    ButtonMode = 2
    Value = True
    CornerRadius = 0
  End
End
)");
    LayoutHost f(app, "twoChecked");
    // No option-group step: both stay checked.
    EXPECT_TRUE(f.ctl<MultiButton>("opt", 0).Value());
    // Here ButtonMode follows Value. SetButtonMode() would have cleared the value; storing it
    // directly does not.
    EXPECT_TRUE(f.ctl<MultiButton>("opt", 1).Value());
    // No frame rule, no Value reset, no hover change.
    MultiButton& fra = f.ctl<MultiButton>("fra");
    // SetButtonMode() with 2 would turn the alignment from 1 to 0 and switch the hover redraw off.
    // Both keep what was loaded or defaulted.
    EXPECT_EQ(fra.ButtonMode(), 2);
    EXPECT_EQ(fra.VerticalAlignment(), 1);
    EXPECT_TRUE(fra.Value());
    EXPECT_TRUE(fra.RedrawOnHover());
}

TEST_F(ButtonLayouts, AccessKeyComesFromTheLoadedCaption) {
    MultiButton& b = load("keyed", "    Caption = \" &Geometry  \"\n    Alignment = 0\n");
    // The spaces around the caption do not matter for the key, which is the letter after the
    // single ampersand. A doubled one, as in the next caption, stands for the character itself and
    // gives no key.
    EXPECT_EQ(b.AccessKeys(), "G");
    MultiButton& none = load("unkeyed", "    Caption = \"Black && White\"\n");
    EXPECT_EQ(none.AccessKeys(), "");
}

// Layout positions use 15 units to the pixel: 150 / 15 = 10, 300 / 15 = 20, 1095 / 15 = 73 and 315
// / 15 = 21. The button's surface gets the same width, and the four placement keys are not among
// the properties the button saves.
TEST_F(ButtonLayouts, PlacementKeysStillBelongToTheHost) {
    MultiButton& b = load("placed", "    Left = 150\n    Top = 300\n    Width = 1095\n"
                                    "    Height = 315\n    Caption = \"OK\"\n");
    EXPECT_EQ(b.bounds(), (Rect{10, 20, 73, 21}));
    EXPECT_EQ(b.hDC().pixel_width(), 73);
    EXPECT_EQ(b.save_properties(),
              (std::vector<std::pair<std::string, std::string>>{{"Caption", "\"OK\""}}));
}

TEST_F(ButtonLayouts, MalformedEntriesAreReportedWithTheirLine) {
    struct Case {
        const char* name;
        const char* entries; // the faulty one is on the layout's line 4
        int line;
    };
    // Each case opens with a valid caption, so an error reported for the start of the block or for
    // the first entry would give the wrong number. The faults cover words where numbers belong,
    // text without quotes, a fraction for a whole number, values out of range, numbers that are
    // not finite, an unknown picture and an unknown key.
    const Case cases[] = {
        {"badAlign", "    Caption = \"x\"\n    Alignment = left\n", 4},
        {"badColour", "    Caption = \"x\"\n    FillColor = &HZZ&\n", 4},
        {"badRadius", "    Caption = \"x\"\n    CornerRadius = 40000\n", 4},
        {"halfMode", "    Caption = \"x\"\n    ButtonMode = 1.5\n", 4},
        {"badBool", "    Caption = \"x\"\n    Value = maybe\n", 4},
        {"badCaption", "    Caption = \"x\"\n    OptionName = grp\n", 4},
        {"badFont", "    Caption = \"x\"\n    Font = Arial\n", 4},
        {"badPicture", "    Caption = \"x\"\n    Picture = \"no.such.picture\"\n", 4},
        {"badKey", "    Caption = \"x\"\n    Colour = 3\n", 4},
        {"nanRadius", "    Caption = \"x\"\n    CornerRadius = nan\n", 4},
        {"infMode", "    Caption = \"x\"\n    ButtonMode = inf\n", 4},
        {"hugePointer", "    Caption = \"x\"\n    MousePointer = 1e300\n", 4},
    };
    // Every case registers its layout under its own name, and a failure prints that name.
    for (const Case& c : cases) EXPECT_EQ(error_line(c.name, c.entries), c.line) << c.name;
}

// A picture given as an image alone has no name to write. Saving throws rather than leaving the
// entry out, which would lose the picture without notice.
TEST_F(ButtonLayouts, UnnamedPicturesCannotBeSaved) {
    MultiButton& b = host().add("cmd", {0, 0, 73, 21});
    b.SetPicture(test::solid_picture(8, 8, RGB(1, 1, 1)));
    EXPECT_THROW(b.save_properties(), std::logic_error);
}

} // namespace
} // namespace vx::multibutton_layout
