// Window layouts: what parses, and that every fault names its file and line.
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"
#include "runtime/controls/standard_controls.h"
#include "runtime/layout.h"
#include "runtime/timer.h"

#include <gtest/gtest.h>

namespace vx::layout {
namespace {

// Checks layout text at three levels: parsing into a tree of nodes, converting single values, and
// building forms from registered layouts. A node keeps its kind, name, index, source line and raw
// entries; converters such as to_string turn an entry's text into a typed value. Forms find their
// layout by name when constructed, so a test registers the control kinds and layouts before it
// creates the form. Faults in a layout surface as LayoutError with file and line, while a
// converter called directly throws std::invalid_argument.
TEST(Layout, ParsesNestedControlsArraysAndEntries) {
    Layout l = parse_layout(R"(# a window
Begin Form frmTest
   Caption = " Test "
   Begin Frame fra
      Left = 120
      Begin Label lbl(3)
         Caption = "say ""hi"""
      End
   End
End
)",
                            "frmTest.layout");
    EXPECT_EQ(l.root.kind, "Form");
    EXPECT_EQ(l.root.name, "frmTest");
    ASSERT_EQ(l.root.children.size(), 1u);
    const LayoutNode& lbl = l.root.children[0].children.at(0);
    EXPECT_EQ(lbl.name, "lbl");
    EXPECT_EQ(lbl.index, 3);
    EXPECT_EQ(lbl.line, 6);
    // The parser stores the value as written, quotes included; to_string strips the outer pair and
    // turns each doubled quote into one.
    EXPECT_EQ(layout::to_string(lbl.entries.at(0).value), "say \"hi\"");
}

TEST(Layout, MalformedTextIsReportedWithFileAndLine) {
    struct Case {
        const char* text;
        int line;
    } cases[] = {
        {"Begin Form f\n  Caption\nEnd\n", 2},
        {"Begin Form f\n  Begin Label\n  End\nEnd\n", 2},
        {"Begin Form f\n  Begin Label l(x)\n  End\nEnd\n", 2},
        {"Begin Form f\n  Left = 1\n  Left = 2\nEnd\n", 3},
        {"Begin Form f\n  Begin Label l\nEnd\n", 1},
        {"End\n", 1},
        {"Left = 3\n", 1},
        {"# nothing\n", 1},
    };
    for (const Case& c : cases) {
        try {
            parse_layout(c.text, "bad.layout");
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const LayoutError& e) {
            EXPECT_EQ(e.file(), "bad.layout") << c.text;
            EXPECT_EQ(e.line(), c.line) << c.text << " -> " << e.what();
        }
    }
}

TEST(Layout, ValuesReadAsTheClassicFormsWriteThem) {
    EXPECT_EQ(layout::to_colour("&H00800000&"), 0x00800000u);
    EXPECT_EQ(layout::to_colour("&H80000012&"), 0x80000012u);
    EXPECT_EQ(layout::to_colour("0x0000FFFF"), 0x0000FFFFu);
    // A negative number is taken as its 32-bit pattern, so -1 sets all the bits.
    EXPECT_EQ(layout::to_colour("-1"), 0xFFFFFFFFu);
    EXPECT_TRUE(layout::to_bool("True"));
    EXPECT_TRUE(layout::to_bool("-1"));
    EXPECT_FALSE(layout::to_bool("False"));
    FontSpec f = layout::to_font("\"MS Sans Serif\", 9.75, Bold");
    EXPECT_EQ(f.name, "MS Sans Serif");
    EXPECT_DOUBLE_EQ(f.size, 9.75);
    EXPECT_TRUE(f.bold);
    // Writing a font or a colour as text and reading it back must give the same value.
    EXPECT_EQ(layout::to_font(layout::font_text(f)), f);
    EXPECT_EQ(layout::to_colour(layout::colour_text(0x80000005)), 0x80000005u);
    // Design sizes and positions reach the largest screen (16384 pixels) and no further.
    EXPECT_EQ(layout::twips_to_px("245760"), 16384);
    // There are 15 twips to a pixel, so 245760 is exactly 16384 pixels and 245775, one pixel more,
    // is refused.
    EXPECT_EQ(layout::twips_to_px("-245760"), -16384);
    EXPECT_THROW(layout::twips_to_px("245775"), std::invalid_argument);
    EXPECT_THROW(layout::to_colour("blue"), std::invalid_argument);
    EXPECT_THROW(layout::to_bool("yes"), std::invalid_argument);
    EXPECT_THROW(layout::to_string("no quotes"), std::invalid_argument);
    EXPECT_THROW(layout::to_string("\"a\" \"b\""), std::invalid_argument);
    EXPECT_THROW(layout::to_string("\"a\" &"), std::invalid_argument);
    EXPECT_THROW(layout::to_string("\"open"), std::invalid_argument);
    // Texts with line breaks, tabs and quotes survive a save and a load on one line.
    for (std::string text : {"two\r\nlines", "\"quoted\"", "tab\there", "", "\r", "a\nb\rc"}) {
        const std::string saved = layout::quote(text);
        // An entry occupies one line of a layout, so a raw break in the saved text would cut the
        // value in two.
        EXPECT_EQ(saved.find_first_of("\r\n"), std::string::npos) << saved;
        EXPECT_EQ(layout::to_string(saved), text) << saved;
    }
    EXPECT_EQ(layout::to_string("\"Line 1\" & vbCrLf & \"Line 2\""), "Line 1\r\nLine 2");
    // The size is required; a name alone is an error. 2160 is the largest size accepted, as the
    // next two checks show.
    EXPECT_THROW(layout::to_font("\"Arial\""), std::invalid_argument);
    EXPECT_DOUBLE_EQ(layout::to_font("\"Arial\", 2160").size, 2160);
    EXPECT_THROW(layout::to_font("\"Arial\", 2160.5"), std::invalid_argument);
}

// The base constructor looks up the layout registered under the form's name, so constructing one
// of these is what loads the layout and what throws when it is faulty.
class LayoutForm : public Form {
public:
    LayoutForm(Application& a, const char* name) : Form(a, name) {}
};

TEST(Layout, FormLoadsItsControlsAndRejectsUnknownKeysWithTheLine) {
    register_standard_controls();
    register_layout("goodForm", "Begin Form goodForm\n  Tag = \"113\"\n  Begin Timer tmr\n    "
                                "Interval = 400\n  End\nEnd\n");
    // The bad layouts are registered outside any try block: their faults are expected when a form
    // is built from them.
    register_layout(
        "badKey",
        "Begin Form badKey\n  Begin Timer tmr\n    Interval = 400\n    Colour = 3\n  End\nEnd\n");
    register_layout("badValue",
                    "Begin Form badValue\n  Begin Timer tmr\n    Interval = fast\n  End\nEnd\n");
    register_layout("badKind", "Begin Form badKind\n  Begin Gizmo g\n  End\nEnd\n");
    HeadlessPlatform platform;
    Application app(platform);
    LayoutForm good(app, "goodForm");
    EXPECT_EQ(good.Tag, "113");
    EXPECT_EQ(good.ctl<vx::Timer>("tmr").Interval(), 400);
    // Returns the line of the error, or -1 when the form loads, which matches none of the expected
    // lines.
    auto line_of = [&](const char* name) {
        try {
            LayoutForm f(app, name);
        } catch (const LayoutError& e) {
            EXPECT_EQ(e.file(), name);
            return e.line();
        }
        return -1;
    };
    EXPECT_EQ(line_of("badKey"), 4);
    EXPECT_EQ(line_of("badValue"), 3);
    EXPECT_EQ(line_of("badKind"), 2);
    // A form named after no layout has none; asking for a missing one is an error.
    LayoutForm plain(app, "noSuchLayout");
    EXPECT_TRUE(plain.Controls().empty());
    // The constructor accepts a name without a layout, but an explicit load_layout call for it
    // throws.
    EXPECT_THROW(plain.load_layout("noSuchLayout"), LayoutError);
}

// Numbers beyond what the property holds are refused where they are read, naming the key;
// a cast would have made them anything at all.
TEST(Layout, NonFiniteAndOutOfRangeNumbersAreErrorsNamingTheKey) {
    register_standard_controls();
    struct Case {
        const char* kind; // "Form" for an entry of the form itself
        const char* key;
        const char* value;
    } cases[] = {
        {"Timer", "Interval", "inf"},
        {"Timer", "Interval", "nan"},
        {"Timer", "Interval", "1e300"},
        {"Timer", "Interval", "-3e9"},
        {"Timer", "Left", "1e300"},
        {"Timer", "Width", "-inf"},
        {"Timer", "TabIndex", "infinity"},
        {"Label", "BorderStyle", "2147483648"},
        {"Line", "X1", "4e10"},
        {"Shape", "Shape", "nan"},
        {"Slider", "Max", "1e19"},
        {"StatusBar", "Panel1Width", "inf"},
        {"Form", "Width", "1e300"},
        {"Form", "WindowState", "nan"},
        {"Form", "DrawWidth", "-1e300"},
        {"Form", "Font", "\"Arial\", inf"},
        // Finite but beyond any screen: the form's or control's image would not fit.
        {"Form", "Height", "2000000000"},
        {"Form", "Width", "245775"},
        {"Label", "Height", "30000000000"},
        {"PictureBox", "Width", "3000000000"},
        {"Line", "Y2", "-245775"},
        {"TextBox", "Font", "\"Comic Sans MS\", 9275, Bold"},
    };
    HeadlessPlatform platform;
    Application app(platform);
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets a layout name of its own, so no case can pick up the text of another.
        const std::string name = "badNumber" + std::to_string(n++);
        const std::string entry = std::string(c.key) + " = " + c.value + "\n";
        const bool form = std::string(c.kind) == "Form";
        register_layout(
            name,
            "Begin Form " + name + "\n" + (form ? entry : "") +
                (form ? "" : std::string("  Begin ") + c.kind + " x\n  " + entry + "  End\n") +
                "End\n");
        try {
            LayoutForm f(app, name.c_str());
            ADD_FAILURE() << c.kind << " " << entry << " loaded";
        } catch (const LayoutError& e) {
            EXPECT_EQ(e.line(), form ? 2 : 3) << entry;
            // The message must hold the key followed by a colon, so the user can tell which entry
            // was refused.
            EXPECT_NE(std::string(e.what()).find(std::string(c.key) + ": "), std::string::npos)
                << e.what();
        }
    }
}

TEST(Layout, StylesApplyFirstAndTheControlsOwnEntriesWin) {
    register_standard_controls();
    // This layout holds styles and no form. Registering it makes them available to other layouts,
    // as timers b and c below rely on.
    register_layout("sharedStyles", R"(
Begin Style Slow
   Interval = 2000
   Enabled = False
End
Begin Style Slower
   Style = "Slow"
   Interval = 4000
End
)");
    // Timer a uses a style from its own layout. Timer b takes 2000 and False from Slow, then
    // replaces the interval with 300. Timer c goes through Slower to Slow, so 4000 replaces 2000
    // and False is inherited.
    register_layout("styledForm", R"(
Begin Style Fast
   Interval = 250
End
Begin Form styledForm
   Begin Timer a
      Style = "Fast"
   End
   Begin Timer b
      Style = "Slow"
      Interval = 300
   End
   Begin Timer c
      Style = "Slower"
   End
End
)");
    HeadlessPlatform platform;
    Application app(platform);
    LayoutForm f(app, "styledForm");
    EXPECT_EQ(f.ctl<vx::Timer>("a").Interval(), 250);
    EXPECT_EQ(f.ctl<vx::Timer>("b").Interval(), 300);  // its own entry overrides
    EXPECT_FALSE(f.ctl<vx::Timer>("b").Enabled());     // the rest of the shared style stays
    EXPECT_EQ(f.ctl<vx::Timer>("c").Interval(), 4000); // a style built on another
    EXPECT_FALSE(f.ctl<vx::Timer>("c").Enabled());
}

TEST(Layout, AnUnknownOrSelfNamingStyleIsAnErrorWithItsLine) {
    register_standard_controls();
    register_layout("unknownStyle", "Begin Form unknownStyle\n  Begin Timer t\n    "
                                    "Style = \"Nope\"\n  End\nEnd\n");
    register_layout("loopStyle", "Begin Style Loop\n  Style = \"Loop\"\nEnd\n"
                                 "Begin Form loopStyle\n  Style = \"Loop\"\nEnd\n");
    HeadlessPlatform platform;
    Application app(platform);
    for (auto [name, line] : {std::pair{"unknownStyle", 3}, std::pair{"loopStyle", 2}}) {
        try {
            LayoutForm f(app, name);
            ADD_FAILURE() << name << " loaded";
        } catch (const LayoutError& e) {
            EXPECT_EQ(e.line(), line) << name;
        }
    }
    // Two styles of the same name in one text are already refused by the parser, so no form is
    // needed to see the error.
    EXPECT_THROW(parse_layout("Begin Style A\nEnd\nBegin Style A\nEnd\n", "twice"), LayoutError);
}

} // namespace
} // namespace vx::layout
