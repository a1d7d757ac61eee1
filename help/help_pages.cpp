/*
 * Turns the outcome of loading a help file into one Topic, so a help window has something to show
 * even when the load failed. The cases are tested in order: a load error, then faults found in the
 * file, then the lookup of the context number. A topic from the file comes out of the last step
 * alone; the other pages are put together here from plain runs.
 */
#include "help/help_pages.h"

namespace vx::help {

namespace {

constexpr size_t kProblemsShown = 10;

Block paragraph(std::vector<Run> runs, Block::Kind kind = Block::Kind::Paragraph) {
    Block b;
    b.kind = kind;
    b.runs = std::move(runs);
    return b;
}

std::string quoted(const std::string& path) {
    return "\"" + (path.empty() ? std::string("(none)") : path) + "\"";
}

} // namespace

Topic page_for(const LoadedHelpFile& loaded, const std::string& path, int context) {
    Topic page;
    if (!loaded.error.empty()) {
        page.title = "Help Is Not Available";
        page.blocks.push_back(paragraph(
            {{"The help file " + quoted(path) + " cannot be opened: " + loaded.error + ".", false,
              0}}));
        page.blocks.push_back(paragraph(
            {{"The help file is installed beside the program; installing the program again "
              "restores it.",
              false, 0}}));
        return page;
    }
    const HelpFile& file = loaded.file;
    if (!file.problems.empty()) {
        page.title = "The Help File Is Damaged";
        page.blocks.push_back(paragraph(
            {{"The help file " + quoted(path) + " cannot be shown because of these faults:", false,
              0}}));
        for (size_t i = 0; i < file.problems.size() && i < kProblemsShown; ++i) {
            const Problem& p = file.problems[i];
            std::string text = p.line ? "Line " + std::to_string(p.line) + ": " : "";
            text += p.message + ".";
            page.blocks.push_back(paragraph({{text, false, 0}}, Block::Kind::Bullet));
        }
        // With 13 faults, ten bullets are followed by "and 3 more."; with exactly ten this is
        // skipped.
        if (file.problems.size() > kProblemsShown)
            page.blocks.push_back(paragraph(
                {{"and " + std::to_string(file.problems.size() - kProblemsShown) + " more.", false,
                  0}}));
        return page;
    }
    if (const Topic* topic = file.find(context)) return *topic;
    page.title = "Topic Not Found";
    page.blocks.push_back(
        paragraph({{"The help file " + quoted(path) + " has no topic with the context number " +
                        std::to_string(context) + ".",
                    false, 0}}));
    // The link is added when it has a target: not if the contents topic is itself the one missing.
    if (context != kContentsContext && file.find(kContentsContext))
        page.blocks.push_back(paragraph({{"The ", false, 0},
                                         {"Contents", false, kContentsContext},
                                         {" lists every topic.", false, 0}}));
    return page;
}

} // namespace vx::help
