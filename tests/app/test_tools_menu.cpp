// The tools and help sub-menu as a user uses it: the pointer rests on "  Tools / Help", then
// an entry is clicked. The desktop's tools are the headless platform's: which ones are
// installed and which fail is set per case, and every launch is recorded.
#include "app/screen_table.h"
#include "test_main_fixture.h"

#include <string>
#include <vector>

namespace vx::test::tools_menu {
namespace {

using Argv = std::vector<std::string>;

class ToolsMenuTest : public MainWindowTest {
protected:
    // Tone "playing" before the click, as its option shows.
    void click_entry(int index) {
        sound(1).SetValue(true);
        sounds_before = platform.sounds().size();
        click_tool(index);
    }
    MultiButton& sound(int i) { return main().ctl<MultiButton>("Sound", i); }
    bool stopped_sound() const { return platform.sounds().size() > sounds_before; }
    size_t sounds_before = 0;
};

struct LaunchCase {
    const char* name;
    int entry;
    std::vector<std::string> installed;
    std::vector<std::string> failing;
    std::vector<Argv> launches;
    const char* box_text; // nullptr: no box
    const char* box_title;
    bool minimised;
};

// The entries that start a desktop tool: the first tool present that starts is used, the
// next one is tried when it cannot start, and the entry's box appears when none starts.
TEST(ToolsMenu, DesktopToolEntriesStartTheFirstToolPresent) {
    const char* kSystem = " Sorry, Can not find Computer Specifications. ";
    const char* kSound = " Sorry, Can not find Sound Specifications. ";
    const char* kMail = " Sorry, Can not find your E-Mail program. ";
    const std::string mailto = "mailto:" VX_SUPPORT_ADDRESS;
    const LaunchCase cases[] = {
        {"system, GNOME",
         9,
         {"gnome-control-center", "kinfocenter"},
         {},
         {{"/usr/bin/gnome-control-center", "info-overview"}},
         nullptr,
         nullptr,
         true},
        {"system, Plasma",
         9,
         {"kinfocenter", "hardinfo"},
         {},
         {{"/usr/bin/kinfocenter"}},
         nullptr,
         nullptr,
         true},
        {"system, first fails",
         9,
         {"kinfocenter", "hardinfo"},
         {"kinfocenter"},
         {{"/usr/bin/kinfocenter"}, {"/usr/bin/hardinfo"}},
         nullptr,
         nullptr,
         true},
        {"system, none", 9, {}, {}, {}, kSystem, "System Error", true},
        {"system, all fail",
         9,
         {"xfce4-about"},
         {"xfce4-about"},
         {{"/usr/bin/xfce4-about"}},
         kSystem,
         "System Error",
         true},
        {"sound, Plasma",
         11,
         {"systemsettings", "pavucontrol"},
         {},
         {{"/usr/bin/systemsettings", "kcm_pulseaudio"}},
         nullptr,
         nullptr,
         false},
        {"sound, any desktop",
         11,
         {"pavucontrol"},
         {},
         {{"/usr/bin/pavucontrol"}},
         nullptr,
         nullptr,
         false},
        {"sound, none", 11, {}, {}, {}, kSound, "System Error", false},
        {"mail, xdg-open",
         13,
         {"xdg-open", "gio"},
         {},
         {{"/usr/bin/xdg-open", mailto}},
         nullptr,
         nullptr,
         true},
        {"mail, gio", 13, {"gio"}, {}, {{"/usr/bin/gio", "open", mailto}}, nullptr, nullptr, true},
        {"mail, none", 13, {}, {}, {}, kMail, "Mail Location Error", true},
        {"mail, opener fails",
         13,
         {"xdg-open"},
         {"xdg-open"},
         {{"/usr/bin/xdg-open", mailto}},
         kMail,
         "Mail Location Error",
         true},
    };
    for (const LaunchCase& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindowFixture f;
        f.platform.installed_programs = c.installed;
        f.platform.failing_launches = c.failing;
        f.start();
        f.click_tool(c.entry);
        EXPECT_EQ(f.platform.launches(), c.launches);
        if (c.box_text) {
            ASSERT_EQ(f.platform.message_boxes().size(), 1u);
            const MessageBoxSpec& box = f.platform.message_boxes()[0];
            EXPECT_EQ(box.text, c.box_text);
            EXPECT_EQ(box.title, c.box_title);
            EXPECT_EQ(box.icon, MessageIcon::Critical);
            EXPECT_EQ(box.buttons.size(), 1u);
        } else {
            EXPECT_TRUE(f.platform.message_boxes().empty());
        }
        EXPECT_EQ(f.main().GetWindowState() == WindowState::Minimized, c.minimised);
        EXPECT_TRUE(f.main().Enabled());
    }
}

// What every entry leaves behind: the sound stopped (all but "Sound"), the sub-menus open or
// closed, Tone and Music unchecked.
TEST(ToolsMenu, EveryEntryEndsWithToneAndMusicUnchecked) {
    struct Case {
        int entry;
        bool stops_sound;
        bool closes_sub_menus;
    };
    const Case cases[] = {{15, false, false}, {9, true, false}, {10, true, false},
                          {11, true, false},  {12, true, true}, {0, true, true},
                          {13, true, true},   {14, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        MainWindowFixture f;
        f.start();
        MultiButton& tone = f.main().ctl<MultiButton>("Sound", 1);
        tone.SetValue(true);
        const size_t sounds = f.platform.sounds().size();
        f.click_tool(c.entry);
        EXPECT_EQ(f.platform.sounds().size() > sounds, c.stops_sound);
        EXPECT_EQ(f.main().frHelp.Visible(), !c.closes_sub_menus);
        EXPECT_FALSE(tone.Value());
        EXPECT_FALSE(f.main().ctl<MultiButton>("Sound", 2).Value());
    }
}

TEST_F(ToolsMenuTest, HelpAndTutorialOpenTheirTopics) {
    click_entry(12);
    ASSERT_FALSE(platform.help_requests().empty());
    const HelpRequest help = platform.help_requests().back();
    EXPECT_EQ(help.command, HelpRequest::Command::Context);
    EXPECT_EQ(help.context, 160);
    EXPECT_EQ(help.window, "");

    click_entry(0);
    const HelpRequest tutorial = platform.help_requests().back();
    EXPECT_EQ(tutorial.context, 2010);
    EXPECT_EQ(tutorial.window, "HlpWnd02");
    EXPECT_FALSE(main().frSound.Visible());
}

TEST_F(ToolsMenuTest, VideoCardPropertiesShowsTheModesOverTheDisabledMinimisedHub) {
    click_entry(8);
    EXPECT_TRUE(stopped_sound());
    Form* modes = app.ActiveForm();
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->Name(), "frmChangeResolution");
    EXPECT_TRUE(modes->Visible());
    EXPECT_FALSE(main().Enabled());
    EXPECT_EQ(main().GetWindowState(), WindowState::Minimized);
    EXPECT_FALSE(sound(1).Value());
    EXPECT_FALSE(sound(2).Value());
    EXPECT_TRUE(sound(3).Value());
    // The screen stays on the display: the shared full-screen window is not minimised.
    const auto* host = platform.window(platform.main_window());
    ASSERT_NE(host, nullptr);
    EXPECT_NE(host->state, WindowState::Minimized);
    EXPECT_TRUE(platform.message_boxes().empty());
}

// Without the About box in the program the entry only closes the sub-menus.
TEST_F(ToolsMenuTest, AboutWithoutTheAboutBoxOnlyClosesTheSubMenus) {
    if (find_screen("frmAbout")) GTEST_SKIP() << "the About box is part of the program";
    const int forms = app.FormsCount();
    click_entry(14);
    EXPECT_EQ(app.FormsCount(), forms);
    EXPECT_FALSE(main().frHelp.Visible());
    EXPECT_EQ(main().GetWindowState(), WindowState::Maximized);
}

} // namespace
} // namespace vx::test::tools_menu
