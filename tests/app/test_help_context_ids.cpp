// ContextIDs: where the help file is, and exactly which requests reach the help viewer.
#include "app/ContextIDs.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"

#include <gtest/gtest.h>

namespace vx::help_context_ids {
namespace {

using Command = HelpRequest::Command;

TEST(HelpFilePath, OneSeparatorBetweenFolderAndFile) {
    struct Case {
        const char* folder;
        const char* path;
    };
    // An empty folder has no closing separator, so one is added and the result is the same path as
    // for "/".
    const Case cases[] = {
        {"/opt/vexilune", "/opt/vexilune/VexiluneHelp.HLP"},
        {"/opt/vexilune/", "/opt/vexilune/VexiluneHelp.HLP"},
        {"/", "/VexiluneHelp.HLP"},
        {"/opt/my tools", "/opt/my tools/VexiluneHelp.HLP"},
        // Trailing blanks do not count when looking for the separator; the path keeps them.
        {"/opt/vexilune/  ", "/opt/vexilune/  VexiluneHelp.HLP"},
        {"/opt/vexilune  ", "/opt/vexilune  /VexiluneHelp.HLP"},
        {"", "/VexiluneHelp.HLP"},
    };
    for (const Case& c : cases) EXPECT_EQ(HelpFilePath(c.folder), c.path) << '"' << c.folder << '"';
}

class ContextIdsTest : public ::testing::Test {
protected:
    // Reads HelpFile at the moment of the call, so build expectations only after InitHelp has set
    // it. The owner is fixed at 42, which the tests must also pass to InitHelp.
    HelpRequest expected(Command command, int context, std::string window = {}) const {
        HelpRequest r;
        r.command = command;
        r.file = app_.HelpFile;
        r.window = std::move(window);
        r.context = context;
        r.owner = 42;
        return r;
    }

    HeadlessPlatform platform_;
    // Declared after platform_ because it is constructed from it; members are built in declaration
    // order and destroyed in reverse.
    Application app_{platform_};
};

TEST_F(ContextIdsTest, InitHelpTakesTheProgramsFolderAndTheOwner) {
    struct Case {
        const char* folder;
        const char* help_file;
    };
    for (const Case& c : {Case{"/opt/vexilune", "/opt/vexilune/VexiluneHelp.HLP"},
                          Case{"/usr/lib/vexilune/", "/usr/lib/vexilune/VexiluneHelp.HLP"},
                          Case{"/", "/VexiluneHelp.HLP"}}) {
        platform_.set_program_folder(c.folder);
        // Only the owner is passed in; the folder comes from the platform, so it has to be set
        // first.
        InitHelp(42);
        EXPECT_EQ(app_.HelpFile, c.help_file);
        EXPECT_EQ(mHelpOwner, 42u);
    }
    EXPECT_TRUE(platform_.help_requests().empty()) << "InitHelp asks the viewer nothing";
}

TEST_F(ContextIdsTest, EachCallSendsExactlyItsRequest) {
    platform_.set_program_folder("/opt/vexilune");
    InitHelp(42);
    ShowHelp(1820);
    ShowHelpWindow2(2010);
    CloseHelp();
    ShowHelp(1990);
    // Comparing whole vectors checks order and count as well as fields. The Quit request still
    // carries the file and owner, with context 0 and no window name, and the last ShowHelp needs
    // no second InitHelp.
    const std::vector<HelpRequest> want = {
        expected(Command::Context, 1820),
        expected(Command::Context, 2010, "HlpWnd02"),
        expected(Command::Quit, 0),
        expected(Command::Context, 1990),
    };
    EXPECT_EQ(platform_.help_requests(), want);
    // The expectations copy HelpFile, so they would match whatever path it held; this pins the
    // literal one.
    EXPECT_EQ(want[0].file, "/opt/vexilune/VexiluneHelp.HLP");
}

TEST_F(ContextIdsTest, RequestsFollowTheHelpFileSetting) {
    InitHelp(42);
    // Must follow InitHelp, which assigns HelpFile and would overwrite this value.
    app_.HelpFile = "/elsewhere/Other.HLP";
    ShowHelp(160);
    // Fatal on mismatch, so the index below never reads an empty list.
    ASSERT_EQ(platform_.help_requests().size(), 1u);
    EXPECT_EQ(platform_.help_requests()[0].file, "/elsewhere/Other.HLP");
}

} // namespace
} // namespace vx::help_context_ids
