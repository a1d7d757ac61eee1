// The help file format: topics, headings, lists, links and bold; every fault reported
// with its line; and the help file we ship, which must be complete and sound.
#include "help/help_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace vx::help::help_file {
namespace {

using Kind = Block::Kind;
// Inside a test, Run would name the test's own method.
using TextRun = vx::help::Run;

// Gives one "line: message" row per problem, so that a failed assertion can print what the parser
// reported. Without problems the string is empty.
std::string problems_of(const HelpFile& f) {
    std::string s;
    for (const Problem& p : f.problems) s += std::to_string(p.line) + ": " + p.message + "\n";
    return s;
}

TEST(HelpFileParser, ReadsTopicsWithTheirBlocks) {
    // The sample starts with a UTF-8 byte order mark, its first line ends in CR LF and the others
    // in LF, and the last line has no line end at all. None of this may show up as a problem or
    // shift the line numbers.
    const HelpFile f = parse_help_file("\xEF\xBB\xBF; a comment\r\n"
                                       "@file Sample Help\n"
                                       "@window HlpWnd02 Sample Tutorial\n"
                                       "@topic 160 Contents\n"
                                       "First line of a paragraph\n"
                                       "  continues here.\n"
                                       "\n"
                                       "== A heading\n"
                                       "- a bullet\n"
                                       "  that goes on\n"
                                       "- see [the grid](1840) now\n"
                                       "12. a numbered **bold** item\n"
                                       "Not indented: a paragraph of its own.\n"
                                       "@topic 1840   Geometry Grid  \n"
                                       "Back to [Contents](160).");
    // An assertion and not an expectation, because what follows dereferences find() and indexes
    // the blocks.
    ASSERT_TRUE(f.problems.empty()) << problems_of(f);
    EXPECT_EQ(f.title, "Sample Help");
    EXPECT_EQ(f.windows.at("HlpWnd02"), "Sample Tutorial");
    ASSERT_EQ(f.topics.size(), 2u);

    const Topic& contents = *f.find(160);
    EXPECT_EQ(contents.title, "Contents");
    // The six are a paragraph, a heading, two bullets, a numbered item and a paragraph. The two
    // indented lines join the block above them, and the blank line adds no block.
    ASSERT_EQ(contents.blocks.size(), 6u);
    EXPECT_EQ(contents.blocks[0].kind, Kind::Paragraph);
    // The line break and the indent of the second line shrink to a single space where the two
    // lines join.
    EXPECT_EQ(plain_text(contents.blocks[0].runs), "First line of a paragraph continues here.");
    EXPECT_EQ(contents.blocks[1].kind, Kind::Heading);
    EXPECT_EQ(plain_text(contents.blocks[1].runs), "A heading");
    EXPECT_EQ(contents.blocks[2].kind, Kind::Bullet);
    EXPECT_EQ(plain_text(contents.blocks[2].runs), "a bullet that goes on");
    // A run is its text, whether it is bold, and the context it links to, where 0 means no link.
    // The blanks around the link stay with the plain runs beside it.
    EXPECT_EQ(
        contents.blocks[3].runs,
        (std::vector<TextRun>{{"see ", false, 0}, {"the grid", false, 1840}, {" now", false, 0}}));
    EXPECT_EQ(contents.blocks[4].kind, Kind::Numbered);
    // The marker is kept as it was written, with its dot: a list may start at 12 and is not
    // renumbered.
    EXPECT_EQ(contents.blocks[4].marker, "12.");
    EXPECT_EQ(
        contents.blocks[4].runs,
        (std::vector<TextRun>{{"a numbered ", false, 0}, {"bold", true, 0}, {" item", false, 0}}));
    EXPECT_EQ(contents.blocks[5].kind, Kind::Paragraph);
    EXPECT_EQ(contents.blocks[5].line, 13);

    const Topic& grid = *f.find(1840);
    // The extra blanks before and after the title in the source are not part of it.
    EXPECT_EQ(grid.title, "Geometry Grid");
    EXPECT_EQ(grid.line, 14);
    EXPECT_EQ(f.find(1234), nullptr);
}

TEST(HelpFileParser, InlineMarks) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // A mark that does not form a whole stays as plain text: a target that is no number, an empty
    // label, context 0, a missing bracket, or a number too large for an int. Bold and link can
    // hold for the same run. In "[a [b](7)" the first bracket opens the link, so the second one
    // belongs to its label.
    const Case cases[] = {
        {"plain text", {{"plain text", false, 0}}},
        {"[Grid](1840)", {{"Grid", false, 1840}}},
        {"**[Grid](1840)** x", {{"Grid", true, 1840}, {" x", false, 0}}},
        {"a ** lone star", {{"a ** lone star", false, 0}}},
        {"[text](abc) [](12) [x](0) [x](12", {{"[text](abc) [](12) [x](0) [x](12", false, 0}}},
        {"[x](99999999999)", {{"[x](99999999999)", false, 0}}},
        {"[a [b](7)", {{"a [b", false, 7}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_runs(c.text), c.runs) << c.text;
}

// Marks that open and never close, many of them in one long line: each is read once,
// so a line of a megabyte reads as quickly as a page would (bench_help_file measures it).
TEST(HelpFileParser, InlineMarksInAVeryLongLine) {
    // n is 1,048,576. Since "[a](" has four characters, n / 4 copies of it make open_links exactly
    // n characters long as well.
    constexpr size_t n = 1u << 20;
    std::string open_links;
    for (size_t i = 0; i < n / 4; ++i) open_links += "[a](";
    struct Case {
        std::string text;
        std::vector<TextRun> runs;
    };
    // In the first case the first bracket opens the link and the other n - 1 become part of its
    // label. In the third, the complete link at the end is still found after 262,144 unfinished
    // ones, which stay together in one plain run.
    const Case cases[] = {
        {std::string(n, '[') + "x](5)", {{std::string(n - 1, '[') + "x", false, 5}}},
        {open_links, {{open_links, false, 0}}},
        {open_links + "[b](9)", {{open_links, false, 0}, {"b", false, 9}}},
        {"**" + std::string(n, ']'), {{"**" + std::string(n, ']'), false, 0}}},
    };
    for (const Case& c : cases) {
        const std::vector<TextRun> runs = parse_runs(c.text);
        // The sizes must agree before the loop indexes both lists. The message takes 16 characters
        // of the text because the whole is a megabyte long.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.text.substr(0, 16);
        for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], c.runs[i]) << i;
    }
}

TEST(HelpFileParser, ReportsEveryFaultWithItsLine) {
    struct Case {
        // A std::string can carry the zero byte that one of the cases needs; a plain C string
        // would end there.
        std::string text;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"@topic 1 A\n\n@topic 1 B\n", 3, "context 1 is defined twice (first at line 1)"},
        {"stray words\n@topic 1 A\n", 1, "text before the first topic"},
        {"@topic x Title\n", 1, "@topic needs a context number"},
        {"@topic 0 Title\n", 1, "@topic needs a context number"},
        {"@topic 5\n", 1, "@topic needs a context number"},
        {"@topic 1 A\n@colour red\n", 2, "unknown directive @colour"},
        {"@topic 1 A\ntext\n\nsee [there](77)\n", 4,
         "a link leads to context 77, which no topic has"},
        {"@topic 1 A\nbad \xC3\x28 bytes\n", 2, "not UTF-8 text"},
        {std::string("@topic 1 A\nnul \0 inside\n", 24), 2, "not UTF-8 text"},
        {"@topic 1 A\n@window HlpWnd02\n", 2, "@window belongs before the first topic"},
        {"@window HlpWnd02\n@topic 1 A\n", 1, "@window needs a window name and a caption"},
        {"@topic 1 A\n==\n", 2, "a heading without text"},
        {"; only a comment\n", 0, "the file holds no topics"},
    };
    for (const Case& c : cases) {
        const HelpFile f = parse_help_file(c.text);
        bool found = false;
        // Line and wording must match in the same problem. Further problems for the same text do
        // not fail the case.
        for (const Problem& p : f.problems)
            found = found || (p.line == c.line && p.message.find(c.says) != std::string::npos);
        EXPECT_TRUE(found) << "for:\n" << c.text << "\ngot:\n" << problems_of(f);
    }
}

TEST(HelpFileParser, ADuplicatedTopicKeepsTheFirstDefinition) {
    const HelpFile f = parse_help_file("@topic 7 First\nkept\n@topic 7 Second\ndropped\n");
    // Exactly one problem: the text below the second definition is dropped along with it and is
    // not reported as a fault of its own.
    ASSERT_EQ(f.problems.size(), 1u);
    EXPECT_EQ(f.find(7)->title, "First");
    EXPECT_EQ(plain_text(f.find(7)->blocks.at(0).runs), "kept");
}

class HelpFileLoading : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so that the tests of this fixture do not share a
        // directory.
        dir_ =
            std::filesystem::temp_directory_path() /
            ("vx_help_load_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(HelpFileLoading, SaysWhyAFileCannotBeRead) {
    // Three different failures: a path that does not exist, one that exists but is a directory,
    // and no path at all.
    EXPECT_EQ(load_help_file((dir_ / "absent.HLP").string()).error, "No such file or directory");
    EXPECT_EQ(load_help_file(dir_.string()).error, "it is not a file");
    EXPECT_EQ(load_help_file("").error, "no help file was named");
}

TEST_F(HelpFileLoading, ReadsAFileFromDisk) {
    const auto path = dir_ / "ok.HLP";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the file is loaded.
    std::ofstream(path) << "@topic 160 Contents\nHello.\n";
    const LoadedHelpFile loaded = load_help_file(path.string());
    EXPECT_EQ(loaded.error, "");
    ASSERT_NE(loaded.file.find(160), nullptr);
}

// --- the help file we ship ------------------------------------------------------------------

class ShippedHelpFile : public ::testing::Test {
protected:
    // The shipped file is loaded once for the whole suite and freed after its last test. The tests
    // share the result, so they must not change it; file() hands it out as const.
    static void SetUpTestSuite() { loaded_ = new LoadedHelpFile(load_help_file(VX_HELP_TEXT)); }
    static void TearDownTestSuite() { delete loaded_; }
    static const HelpFile& file() { return loaded_->file; }
    static LoadedHelpFile* loaded_;
};
LoadedHelpFile* ShippedHelpFile::loaded_ = nullptr;

TEST_F(ShippedHelpFile, IsSound) {
    ASSERT_EQ(loaded_->error, "");
    EXPECT_TRUE(file().problems.empty()) << problems_of(file());
    EXPECT_EQ(file().title, "Vexilune Help");
    EXPECT_TRUE(file().windows.contains("HlpWnd02"));
}

TEST_F(ShippedHelpFile, HasATopicForEveryContextTheProgramOpens) {
    for (int context : {160, 1820, 1840, 1860, 1880, 1890, 1900, 1910, 1930, 1940, 1950, 1970, 1980,
                        1990, 2010, 2030}) {
        const Topic* t = file().find(context);
        ASSERT_NE(t, nullptr) << context;
        EXPECT_GE(t->blocks.size(), 3u) << context << " is too thin to help anyone";
    }
}

TEST_F(ShippedHelpFile, EveryTopicCanBeReachedFromTheContents) {
    std::set<int> reached{160};
    std::vector<int> todo{160};
    while (!todo.empty()) {
        const Topic* t = file().find(todo.back());
        todo.pop_back();
        for (const Block& b : t->blocks)
            for (const TextRun& r : b.runs)
                if (r.link && reached.insert(r.link).second) todo.push_back(r.link);
    }
    for (const auto& [context, topic] : file().topics)
        EXPECT_TRUE(reached.contains(context)) << topic.title << " (" << context << ")";
}

TEST_F(ShippedHelpFile, TheTutorialCoversEveryAdjustment) {
    const Topic& tutorial = *file().find(2010);
    // The bar after each heading keeps a subject from matching across the end of one heading and
    // the start of the next. A longer heading that contains the subject counts.
    std::string headings;
    for (const Block& b : tutorial.blocks)
        if (b.kind == Kind::Heading) headings += plain_text(b.runs) + "|";
    for (const char* subject :
         {"Size", "Position", "Linearity", "Pincushion", "Convergence", "Focus", "Moire",
          "Brightness and contrast", "Greyscale tracking", "Purity", "Regulation"})
        EXPECT_NE(headings.find(subject), std::string::npos) << subject;
}

TEST_F(ShippedHelpFile, HasALegalNoticeWithOwnerAndNoWarranty) {
    // The pointer stays valid after the loop because topic is bound by reference to the entry in
    // the loaded file, not to a copy.
    const Topic* legal = nullptr;
    for (const auto& [context, topic] : file().topics)
        if (topic.title.find("Legal") != std::string::npos) legal = &topic;
    ASSERT_NE(legal, nullptr);
    std::string text;
    for (const Block& b : legal->blocks) text += plain_text(b.runs) + " ";
    EXPECT_NE(text.find("the Vexilune developers"), std::string::npos);
    EXPECT_NE(text.find("without warranty"), std::string::npos);
}

} // namespace
} // namespace vx::help::help_file
