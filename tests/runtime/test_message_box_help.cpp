// A message box that names a help file and context: its Help button opens that topic and the
// box stays up until another button closes it.
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"

#include <gtest/gtest.h>

namespace vx::message_box_help {
namespace {

TEST(MessageBoxHelp, HelpOpensTheTopicAndShowsTheBoxAgainUntilOk) {
    HeadlessPlatform platform;
    platform.set_program_folder("/opt/vexilune/");
    Application app(platform);
    platform.answer_message_boxes({mb::Help, mb::Help, mb::OK});
    EXPECT_EQ(
        app.MsgBox("Text", mb::Critical | mb::MsgBoxHelpButton, "Title", "Other Help.HLP", 1950),
        mb::OK);
    ASSERT_EQ(platform.message_boxes().size(), 3u);
    for (const MessageBoxSpec& box : platform.message_boxes()) {
        EXPECT_EQ(box.text, "Text");
        EXPECT_EQ(box.title, "Title");
        EXPECT_EQ(box.icon, MessageIcon::Critical);
        ASSERT_EQ(box.buttons.size(), 2u);
        EXPECT_EQ(box.buttons[1].id, mb::Help);
    }
    ASSERT_EQ(platform.help_requests().size(), 2u);
    for (const HelpRequest& r : platform.help_requests()) {
        // A bare file name is the one beside the program.
        EXPECT_EQ(r.file, "/opt/vexilune/Other Help.HLP");
        EXPECT_EQ(r.context, 1950);
        EXPECT_EQ(r.command, HelpRequest::Command::Context);
        EXPECT_EQ(r.window, "");
    }
}

TEST(MessageBoxHelp, AFileWithAFolderIsTakenAsItIsAndOkOpensNoHelp) {
    HeadlessPlatform platform;
    Application app(platform);
    platform.answer_message_boxes({mb::Help});
    app.MsgBox("Text", mb::MsgBoxHelpButton, "Title", "/srv/help/Other.HLP", 7);
    ASSERT_EQ(platform.help_requests().size(), 1u);
    EXPECT_EQ(platform.help_requests()[0].file, "/srv/help/Other.HLP");
    EXPECT_EQ(platform.message_boxes().size(), 2u); // the second answered with its default, OK
}

} // namespace
} // namespace vx::message_box_help
