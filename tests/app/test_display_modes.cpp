// Display-mode lines and the search for the mode in use, over the modes the headless
// display offers.
#include "app/program.h"
#include "display/basScreen.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"
#include "runtime/controls/list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx::display_modes {
namespace {

// The line rules in one table: the blanks before small sizes, the five named depths (and
// one other), and the default-rate text for frequencies 0 and 1.
TEST(ModeText, LinesFollowTheColumnRules) {
    struct Row {
        DisplayMode mode;
        const char* text;
    };
    const Row rows[] = {
        {{640, 480, 4, 60}, "   640 x   480 x      16  - 60 Hz"},
        {{800, 600, 8, 0}, "   800 x   600 x    256  -   (Def)"},
        {{1024, 768, 16, 75}, " 1024 x   768 x  16bit  - 75 Hz"},
        {{1280, 1024, 32, 85}, " 1280 x 1024 x  32bit  - 85 Hz"},
        {{999, 999, 24, 60}, "   999 x   999 x  24bit  - 60 Hz"},
        {{1000, 1000, 24, 60}, " 1000 x 1000 x  24bit  - 60 Hz"},
        {{1280, 720, 32, 1}, " 1280 x   720 x  32bit  -   (Def)"},
        {{1280, 720, 32, 2}, " 1280 x   720 x  32bit  - 2 Hz"},
        {{640, 350, 15, 70}, "   640 x   350 x  15bit  - 70 Hz"},
    };
    for (const Row& r : rows) EXPECT_EQ(ModeText(r.mode), r.text) << r.text;
}

class DisplayModes : public ::testing::Test {
protected:
    DisplayModes() { register_program(); }
    std::vector<std::string> read() {
        std::vector<std::string> texts{"stale"};
        ReadDisplayModes(texts);
        return texts;
    }
    HeadlessPlatform platform{{1024, 768, 32, 60}};
    Application app{platform};
};

// The server's order is kept, duplicates included: two modes that differ in nothing shown
// give two equal lines.
TEST_F(DisplayModes, ReadsEveryModeInTheServersOrder) {
    platform.set_modes({{1024, 768, 32, 60}, {640, 480, 32, 60}, {1024, 768, 32, 60}});
    EXPECT_EQ(read(), (std::vector<std::string>{" 1024 x   768 x  32bit  - 60 Hz",
                                                "   640 x   480 x  32bit  - 60 Hz",
                                                " 1024 x   768 x  32bit  - 60 Hz"}));
}

TEST_F(DisplayModes, FindCurrentModeTakesTheFirstFullMatch) {
    struct Case {
        const char* name;
        std::vector<DisplayMode> modes;
        int expected;
    };
    const Case cases[] = {
        {"first of two equal", {{800, 600, 32, 60}, {1024, 768, 32, 60}, {1024, 768, 32, 60}}, 1},
        {"refresh differs", {{1024, 768, 32, 75}, {1024, 768, 32, 0}}, -1},
        {"depth differs", {{1024, 768, 16, 60}}, -1},
        {"height differs", {{1024, 600, 32, 60}}, -1},
        {"no modes", {}, -1},
    };
    for (const Case& c : cases) {
        platform.set_modes(c.modes);
        read();
        EXPECT_EQ(FindCurrentMode(), c.expected) << c.name;
    }
}

// The comparison is against the last reading, not against what the server says now.
TEST_F(DisplayModes, FindCurrentModeUsesTheLastReading) {
    platform.set_modes({{640, 480, 32, 60}});
    read();
    platform.set_modes({{1024, 768, 32, 60}});
    EXPECT_EQ(FindCurrentMode(), -1);
    read();
    EXPECT_EQ(FindCurrentMode(), 0);
}

TEST_F(DisplayModes, ZeroModesGiveAnEmptyListAndOneErrorBox) {
    platform.set_modes({});
    ListBox list("List1");
    list.AddItem("left over");
    FillModeList(list);
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.ListIndex(), -1);
    ASSERT_EQ(platform.message_boxes().size(), 1u);
    const MessageBoxSpec& box = platform.message_boxes()[0];
    EXPECT_EQ(box.text, "Error: Could not read current settings!");
    EXPECT_EQ(box.title, "Vexilune");
    EXPECT_EQ(box.icon, MessageIcon::Critical);
    ASSERT_EQ(box.buttons.size(), 1u);
}

TEST_F(DisplayModes, FillModeListHighlightsTheModeInUse) {
    platform.set_modes({{640, 480, 32, 60}, {1024, 768, 32, 60}, {1280, 1024, 32, 60}});
    ListBox list("List1");
    FillModeList(list);
    EXPECT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(list.List(2), " 1280 x 1024 x  32bit  - 60 Hz");
    EXPECT_TRUE(platform.message_boxes().empty());
}

} // namespace
} // namespace vx::display_modes
