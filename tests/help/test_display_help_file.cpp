// The second help file as installed beside the program: the ramp's colour-depth message
// opens it at topic 1950, so that topic must be there and the file sound.
#include "help/help_file.h"

#include <gtest/gtest.h>

namespace vx::help::display_help_file {
namespace {

TEST(InstalledDisplayHelpFile, IsSoundAndExplainsTheColourDepthAtTopic1950) {
    const LoadedHelpFile loaded = load_help_file(VX_DISPLAY_HELP_FILE);
    ASSERT_EQ(loaded.error, "");
    std::string problems;
    for (const Problem& p : loaded.file.problems)
        problems += std::to_string(p.line) + ": " + p.message + "\n";
    EXPECT_TRUE(loaded.file.problems.empty()) << problems;
    // The viewer's Contents button opens 160 in whichever file is shown.
    ASSERT_NE(loaded.file.find(160), nullptr);
    const Topic* depth = loaded.file.find(1950);
    ASSERT_NE(depth, nullptr);
    std::string text;
    for (const Block& b : depth->blocks) text += plain_text(b.runs) + " ";
    EXPECT_NE(text.find("24 bits"), std::string::npos) << text;
    EXPECT_NE(text.find("THIS TEST IS NOT VALID !"), std::string::npos);
    EXPECT_GE(depth->blocks.size(), 5u);
}

} // namespace
} // namespace vx::help::display_help_file
