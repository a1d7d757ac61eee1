#pragma once
// A help file: numbered topics of headings, paragraphs and list items, with links between
// topics. The text format is described in help/FORMAT.md.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vx::help {

// A piece of text in one style: plain, bold, or a link to another topic.
struct Run {
    std::string text;
    bool bold = false;
    int link = 0; // context number the run leads to, 0 for none
    friend bool operator==(const Run&, const Run&) = default;
};

struct Block {
    enum class Kind { Paragraph, Heading, Bullet, Numbered };
    Kind kind = Kind::Paragraph;
    std::string marker; // a numbered item's number as written ("1.")
    int line = 0;       // where it starts in the file
    std::vector<Run> runs;
};

struct Topic {
    int context = 0;
    std::string title;
    int line = 0; // where it starts in the file
    std::vector<Block> blocks;
};

struct Problem {
    int line = 0; // 0 when the fault belongs to no line
    std::string message;
};

struct HelpFile {
    std::string title;                          // from "@file"
    std::map<std::string, std::string> windows; // secondary window name -> caption
    std::map<int, Topic> topics;
    std::vector<Problem> problems; // a file with problems is not shown

    const Topic* find(int context) const;
};

// Reads the text of a help file; every fault is listed in problems with its line.
HelpFile parse_help_file(std::string_view text);

// The inline marks of one line of text: "[text](1840)" links, "**text**" bold.
std::vector<Run> parse_runs(std::string_view text);

struct LoadedHelpFile {
    HelpFile file;
    std::string error; // why the file could not be read; empty when it was
};

// Reads and parses the file at path.
LoadedHelpFile load_help_file(const std::string& path);

// Joins the runs' texts, for messages and tests.
std::string plain_text(const std::vector<Run>& runs);

} // namespace vx::help
