/*
 * Turns the text of a help file into topics made of styled blocks, listing faults with their line
 * numbers instead of stopping at the first one. The text passes line by line through one parser,
 * which tells a line's kind from its first characters and carries the current topic and the open
 * block from line to line. Inline bold and link marks are read only after the last line, because
 * continuation lines must be joined first and a link may lead to a later topic. A file that cannot
 * be read is reported apart from faults in its text.
 */
#include "help/help_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace vx::help {

namespace {

// Larger than any help text; a bigger file is surely something else.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// The result is a view into the caller's characters and must not outlive them; a line of nothing
// but blanks gives an empty view. A carriage return does not count as a blank: Parser::run takes
// it off beforehand.
std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// Well-formed UTF-8 without NUL characters: what a text file of ours holds.
bool is_text(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == 0) return false;
        size_t extra = 0;
        if (c < 0x80)
            extra = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            extra = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            extra = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            extra = 3;
        else
            return false;
        // The last continuation byte sits at i + extra and must exist before the loop below reads
        // it: a two-byte lead at index 4 of a 5-byte line gives 4 + 1 >= 5 and is refused.
        if (i + extra >= s.size() && extra > 0) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

// A context number: decimal digits, 1 to INT_MAX.
bool parse_context(std::string_view s, int& out) {
    // INT_MAX has ten digits, so anything longer is refused, even if padded with zeros. Ten digits
    // fit a long long, which lets the range be tested after conversion: "9999999999" fails there,
    // "0000000012" gives 12. On failure out keeps its value.
    if (s.empty() || s.size() > 10) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    long long v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    if (v < 1 || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// "12. text" gives the marker "12." and the text; false for any other line.
bool numbered_item(std::string_view line, std::string& marker, std::string_view& text) {
    size_t i = 0;
    while (i < line.size() && i < 4 && line[i] >= '0' && line[i] <= '9') ++i;
    // The length test must come first, as it guards the reads at i and i + 1. At most four digits
    // are scanned, so "12345. x" shows a 5 where the dot is due and is not an item.
    if (i == 0 || i + 1 >= line.size() || line[i] != '.' || line[i + 1] != ' ') return false;
    marker = std::string(line.substr(0, i + 1));
    text = trim(line.substr(i + 2));
    return true;
}

// Drops empty runs and joins neighbours of equal style, so callers may flush freely: "a****b"
// switches bold on and off around nothing and still ends as the single plain run "ab".
void append_run(std::vector<Run>& runs, Run r) {
    if (r.text.empty()) return;
    if (!runs.empty() && runs.back().bold == r.bold && runs.back().link == r.link)
        runs.back().text += r.text;
    else
        runs.push_back(std::move(r));
}

// Where a pattern next occurs at or after a position that never moves back: each search
// starts where the last one stopped, so a text is read once however many marks ask.
class NextMatch {
public:
    NextMatch(std::string_view text, std::string_view pattern) : text_(text), pattern_(pattern) {}

    // A match at or beyond start is still the next one and is returned without searching. npos is
    // final too: if nothing was found from an earlier position, nothing can be found from a later
    // one.
    size_t from(size_t start) {
        if (!searched_ || (found_ != std::string_view::npos && found_ < start)) {
            found_ = text_.find(pattern_, start);
            searched_ = true;
        }
        return found_;
    }

private:
    std::string_view text_, pattern_;
    size_t found_ = std::string_view::npos;
    bool searched_ = false;
};

// Good for one text only: run() moves the result out at the end, and the state is not reset.
class Parser {
public:
    HelpFile run(std::string_view text) {
        if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        int number = 0;
        for (size_t start = 0;;) {
            const size_t end = text.find('\n', start);
            // On the last line end is npos, and substr cuts the oversized length to what is left.
            // Text ending in a newline yields one more, empty line, which merely closes the open
            // block.
            std::string_view line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            take(line, ++number);
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        finish();
        return std::move(file_);
    }

private:
    void problem(int line, std::string message) {
        file_.problems.push_back({line, std::move(message)});
    }

    void take(std::string_view line, int number) {
        if (!is_text(line)) {
            problem(number, "this line is not UTF-8 text");
            return;
        }
        // Comments and directives count only in the first column, so the untrimmed line is tested;
        // indented, they are ordinary text. A comment leaves open_ alone, so a paragraph continues
        // across it.
        if (line.starts_with(';')) return;
        const std::string_view content = trim(line);
        if (content.empty()) {
            open_ = -1;
            return;
        }
        if (line.starts_with('@')) {
            directive(line, number);
            return;
        }
        if (!topic_) {
            if (!reported_stray_) problem(number, "text before the first topic");
            reported_stray_ = true;
            return;
        }
        std::string marker;
        std::string_view item_text;
        if (line.starts_with("==")) {
            const std::string_view heading = trim(line.substr(2));
            if (heading.empty()) problem(number, "a heading without text");
            add_block(Block::Kind::Heading, {}, heading, number);
            // add_block has just opened the heading; closing it makes the next line start a block
            // of its own.
            open_ = -1;
        } else if (line.starts_with("- ")) {
            add_block(Block::Kind::Bullet, {}, trim(line.substr(2)), number);
        } else if (numbered_item(line, marker, item_text)) {
            add_block(Block::Kind::Numbered, marker, item_text, number);
        } else if (open_ >= 0 && (open_kind_ == Block::Kind::Paragraph || is_blank(line[0]))) {
            // A paragraph takes in any plain line that follows, a list item only an indented one.
            // The block still holds its single raw run here, so runs[0] exists.
            std::string& raw = topic_->blocks[static_cast<size_t>(open_)].runs[0].text;
            raw += ' ';
            raw += content;
        } else {
            add_block(Block::Kind::Paragraph, {}, content, number);
        }
    }

    void add_block(Block::Kind kind, std::string marker, std::string_view raw, int number) {
        Block b;
        b.kind = kind;
        b.marker = std::move(marker);
        // The raw text waits in one run until the topic is complete; finish() reads its marks.
        b.runs.push_back({std::string(raw), false, 0});
        b.line = number;
        topic_->blocks.push_back(std::move(b));
        // Kept as an index because a later push_back may move the blocks in memory.
        open_ = static_cast<int>(topic_->blocks.size()) - 1;
        open_kind_ = kind;
    }

    void directive(std::string_view line, int number) {
        const size_t gap = line.find_first_of(" \t");
        const std::string_view name = line.substr(0, gap);
        const std::string_view rest = gap == std::string_view::npos ? "" : trim(line.substr(gap));
        open_ = -1;
        if (name == "@topic") {
            start_topic(rest, number);
        } else if (name == "@file" || name == "@window") {
            // The misplaced directive is reported but still carried out.
            if (topic_) problem(number, std::string(name) + " belongs before the first topic");
            if (name == "@file") {
                file_.title = std::string(rest);
                return;
            }
            // rest is already trimmed, so a blank inside it proves that a caption follows the
            // name.
            const size_t g = rest.find_first_of(" \t");
            if (rest.empty() || g == std::string_view::npos) {
                problem(number, "@window needs a window name and a caption");
                return;
            }
            file_.windows[std::string(rest.substr(0, g))] = std::string(trim(rest.substr(g)));
        } else {
            problem(number, "unknown directive " + std::string(name));
        }
    }

    void start_topic(std::string_view rest, int number) {
        const size_t g = rest.find_first_of(" \t");
        int context = 0;
        const std::string_view title = g == std::string_view::npos ? "" : trim(rest.substr(g));
        if (!parse_context(rest.substr(0, g), context) || title.empty()) {
            problem(number, "@topic needs a context number from 1 to 2147483647 and a title");
            // The lines below a refused topic need somewhere to go, or they would be added to the
            // topic before it.
            topic_ = &discarded_;
            return;
        }
        // Map nodes stay in place as topics are added, so topic_ can point straight at the entry.
        // For a duplicate the first definition stands.
        auto [it, added] = file_.topics.try_emplace(context);
        if (!added) {
            problem(number, "context " + std::to_string(context) +
                                " is defined twice (first at line " +
                                std::to_string(it->second.line) + ")");
            discarded_ = {};
            topic_ = &discarded_;
            return;
        }
        it->second.context = context;
        it->second.title = std::string(title);
        it->second.line = number;
        topic_ = &it->second;
    }

    void finish() {
        // Marks are read from the joined text, so a link or bold passage may run over several
        // source lines.
        for (auto& [context, topic] : file_.topics)
            for (Block& b : topic.blocks) b.runs = parse_runs(b.runs[0].text);
        // Links are checked once every topic is known.
        for (const auto& [context, topic] : file_.topics)
            for (const Block& b : topic.blocks)
                for (const Run& r : b.runs)
                    if (r.link && !file_.topics.contains(r.link))
                        problem(b.line, "a link leads to context " + std::to_string(r.link) +
                                            ", which no topic has");
        if (file_.topics.empty()) problem(0, "the file holds no topics");
        std::stable_sort(file_.problems.begin(), file_.problems.end(),
                         [](const Problem& a, const Problem& b) {
                             return (a.line ? a.line : INT_MAX) < (b.line ? b.line : INT_MAX);
                         });
    }

    HelpFile file_;
    Topic* topic_ = nullptr;
    Topic discarded_; // the body of a topic that could not be added
    int open_ = -1;   // the block that continuation lines join
    Block::Kind open_kind_ = Block::Kind::Paragraph;
    bool reported_stray_ = false;
};

} // namespace

// The pointer leads into topics and holds only while that entry exists; null means no such topic.
const Topic* HelpFile::find(int context) const {
    auto it = topics.find(context);
    return it == topics.end() ? nullptr : &it->second;
}

std::vector<Run> parse_runs(std::string_view text) {
    std::vector<Run> runs;
    std::string plain;
    bool bold = false;
    auto flush = [&] {
        append_run(runs, {plain, bold, 0});
        plain.clear();
    };
    NextMatch next_mid(text, "]("), next_close(text, ")"), next_bold(text, "**");
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '[') {
            // In "[text](1840)" mid is 5 and close is 11, so the number is the 4 characters from
            // index 7. An empty text or a bad number makes the bracket plain text, and scanning
            // goes on with the next character.
            const size_t mid = next_mid.from(i + 1);
            const size_t close = mid == std::string_view::npos ? mid : next_close.from(mid + 2);
            int context = 0;
            if (close != std::string_view::npos && mid > i + 1 &&
                parse_context(text.substr(mid + 2, close - mid - 2), context)) {
                flush();
                // The link's text is taken literally, without looking for marks in it, and keeps
                // the bold state around it.
                append_run(runs, {std::string(text.substr(i + 1, mid - i - 1)), bold, context});
                i = close + 1;
                continue;
            }
        }
        // "**" switches bold on only when a closing "**" follows; a lone one is text.
        if (text.substr(i).starts_with("**") &&
            (bold || next_bold.from(i + 2) != std::string_view::npos)) {
            flush();
            bold = !bold;
            i += 2;
            continue;
        }
        plain += text[i++];
    }
    flush();
    return runs;
}

LoadedHelpFile load_help_file(const std::string& path) {
    LoadedHelpFile result;
    if (path.empty()) {
        result.error = "no help file was named";
        return result;
    }
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A path that does not exist passes this test, so that fopen below supplies the system's
    // reason.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        result.error = "it is not a file";
        return result;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) {
        result.error = std::strerror(errno);
        return result;
    }
    std::string text;
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) {
        text.append(buffer, n);
        // Tested after each chunk, so at most one buffer beyond the limit is held; exactly 16 MiB
        // is accepted.
        if (text.size() > kMaxFileBytes) {
            result.error = "it is too large to be a help file";
            return result;
        }
    }
    // fread returns 0 both at the end and on failure; only ferror tells a partly read file from a
    // whole one.
    if (std::ferror(f.get())) {
        result.error = std::strerror(errno);
        return result;
    }
    // Faults in the text go to file.problems and leave error empty, so callers must look at both.
    result.file = parse_help_file(text);
    return result;
}

HelpFile parse_help_file(std::string_view text) {
    return Parser().run(text);
}

// Bold and link targets are lost, and a numbered item's marker is not included, as it is kept in
// the block.
std::string plain_text(const std::vector<Run>& runs) {
    std::string s;
    for (const Run& r : runs) s += r.text;
    return s;
}

} // namespace vx::help
