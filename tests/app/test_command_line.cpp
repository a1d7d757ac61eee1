// The program's options as a bench script or a desktop shortcut gives them: what each
// command line asks for, the one-line refusals, the monitor a choice lands on, and --help,
// the man page, the README and the desktop entry agreeing with the parser.
#include "app/command_line.h"
#include "app/program.h"
#include "app/screen_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace vx::test::command_line {
namespace {

using Request = CommandLine::Request;

// The defaults describe what an empty command line gives, so a row names just the fields that
// differ. Designated initialisers must follow the order of declaration: args, request, screen,
// panel, monitor. The screen is held as a form name and not as a table entry, because GoogleTest
// builds the rows before a fixture's constructor has called register_program.
struct Case {
    std::vector<std::string> args = {};
    Request request = Request::Run;
    const char* screen = nullptr; // form name
    bool panel = true;
    std::optional<MonitorChoice> monitor = std::nullopt;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// The brackets keep empty and padded arguments readable in a failure: [--screen] [ Colour Bars ].
void PrintTo(const Case& c, std::ostream* os) {
    for (const std::string& a : c.args) *os << "[" << a << "] ";
}

class Accepted : public ::testing::TestWithParam<Case> {
protected:
    // This runs anew for every row, and other tests here register too, so register_program has to
    // bear repeated calls in one process.
    Accepted() { register_program(); }
};

TEST_P(Accepted, AsksForWhatItSays) {
    const Case& c = GetParam();
    const CommandLine line = parse_command_line(c.args);
    EXPECT_EQ(line.request, c.request);
    // A null on either side reads as an empty name: no screen expected and none found compare
    // equal, while a screen missing on one side shows up as a mismatch instead of a null
    // dereference.
    EXPECT_EQ(line.screen ? line.screen->name : "", c.screen ? c.screen : "");
    EXPECT_EQ(line.panel, c.panel);
    // Two empty optionals are equal and an empty one never equals a set one, so the rows without
    // --monitor also check that no monitor was chosen.
    EXPECT_EQ(line.monitor, c.monitor);
}

// A MonitorChoice holds either a number with an empty place, as {2, {}}, or the number 0 with a
// place. The option writes the size first and the Rect the position first: 1024x768+1280+0 becomes
// {1280, 0, 1024, 768}. The last row shows that --help does not discard the screen parsed beside
// it.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, Accepted,
    ::testing::Values(Case{.args = {}},
                      Case{.args = {"--screen", "Geometry"}, .screen = "frmGeometry"},
                      Case{.args = {"--screen=geometry"}, .screen = "frmGeometry"},
                      Case{.args = {"--screen", "frmGeometry"}, .screen = "frmGeometry"},
                      // Captions as the toolbar shows them, padding and case aside.
                      Case{.args = {"--screen", "DISTORTION"}, .screen = "frmCircles"},
                      Case{.args = {"--screen", " Colour Bars "}, .screen = "frmBars"},
                      Case{.args = {"--screen", "Moiré"}, .screen = "frmMoire"},
                      // A screen without a toolbar button by its form name.
                      Case{.args = {"--screen", "frmPurity"}, .screen = "frmPurity"},
                      Case{.args = {"--screen", "Convergence", "--panel", "off"},
                           .screen = "frmConvergence",
                           .panel = false},
                      Case{.args = {"--panel=off", "--screen=Convergence"},
                           .screen = "frmConvergence",
                           .panel = false},
                      Case{.args = {"--screen", "Pluge", "--panel", "on"}, .screen = "frmPluge"},
                      Case{.args = {"--panel", "on"}},
                      Case{.args = {"--monitor", "2"}, .monitor = MonitorChoice{2, {}}},
                      Case{.args = {"--monitor=1024x768+1280+0"},
                           .monitor = MonitorChoice{0, {1280, 0, 1024, 768}}},
                      Case{.args = {"--screen", "Geometry", "--monitor", "1"},
                           .screen = "frmGeometry",
                           .monitor = MonitorChoice{1, {}}},
                      Case{.args = {"--version"}, .request = Request::Version},
                      Case{.args = {"--help"}, .request = Request::Help},
                      Case{.args = {"--screen", "Geometry", "--help"},
                           .request = Request::Help,
                           .screen = "frmGeometry"}));

// A row without a third argument expects its message to be the complete line. Passing kStart makes
// it a prefix, for refusals that go on to list screens the row does not spell out.
struct Refusal {
    Refusal(std::vector<std::string> a, std::string m, bool w = true)
        : args(std::move(a)), message(std::move(m)), whole(w) {}
    std::vector<std::string> args;
    std::string message; // the whole line, or its start
    bool whole;          // false: the line goes on with the list of screens
};
constexpr bool kStart = false;

void PrintTo(const Refusal& r, std::ostream* os) {
    for (const std::string& a : r.args) *os << "[" << a << "] ";
}

class Refused : public ::testing::TestWithParam<Refusal> {
protected:
    // The refusals of --screen quote the names of the screens, so the program is registered before
    // the parse.
    Refused() { register_program(); }
};

TEST_P(Refused, WithOneLineNamingTheOptionAndWhatItTakes) {
    const Refusal& r = GetParam();
    try {
        parse_command_line(r.args);
        // FAIL returns from the test, so it is reached just when the parser accepted the
        // arguments. An exception of another type is not caught here and GoogleTest reports it as
        // a failure of the row.
        FAIL() << "accepted";
    } catch (const CommandLineError& e) {
        const std::string line = e.what();
        // This matters most for the prefix rows, whose tail is compared with nothing else.
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        // For a prefix row, a line shorter than the message fails the comparison and does not
        // throw, since substr from position 0 is valid for any length.
        if (r.whole)
            EXPECT_EQ(line, r.message);
        else
            EXPECT_EQ(line.substr(0, r.message.size()), r.message) << line;
    }
}

const std::string kMonitorForms = "a monitor number or WIDTHxHEIGHT+X+Y";
// Written out by hand in the order the parser prints, so adding, renaming or reordering an option
// fails the unknown-option rows until this list follows.
const std::string kOptionList =
    "--screen, --panel, --monitor, --resolve, --argyll-web, --pgenerator, --version, --help";

// Most numeric rows sit just outside what is taken: monitors count from 1, so 0 is refused, and
// 65536 is one above the highest TCP port. 99999999999 does not fit a 32-bit int and has to get
// the ordinary refusal, not a wrapped number. --panel off is refused without --screen, although
// --panel on alone is among the accepted rows.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, Refused,
    ::testing::Values(
        Refusal{{"--bogus"}, "unknown option \"--bogus\"; the options are " + kOptionList},
        Refusal{{"Geometry"}, "unknown option \"Geometry\"; the options are " + kOptionList},
        Refusal{{"-h"}, "unknown option \"-h\"; the options are " + kOptionList},
        Refusal{{"--screen=Geometry", "--"},
                "unknown option \"--\"; the options are " + kOptionList},
        // An error is an error even beside --help or --version.
        Refusal{{"--version", "--bogus"},
                "unknown option \"--bogus\"; the options are " + kOptionList},
        Refusal{{"--screen", "Nowhere"},
                "--screen \"Nowhere\": no screen is called that; the screens are Geometry, "
                "Distortion, Regulation, Convergence, Resolution, Moiré, Ramp, Pluge, Greyscale, "
                "Colour Bars, Vexilune, ",
                kStart},
        Refusal{{"--screen", ""}, "--screen \"\": no screen is called that;", kStart},
        Refusal{{"--screen"}, "--screen needs a screen: Geometry, Distortion,", kStart},
        // The next option is not taken for a value that is missing.
        Refusal{{"--screen", "--panel", "off"},
                "--screen \"--panel\": no screen is called that;",
                kStart},
        Refusal{{"--screen", "Geometry", "--screen", "Pluge"}, "--screen is given twice"},
        Refusal{{"--screen", "Geometry", "--panel", "maybe"},
                "--panel \"maybe\": it takes on or off"},
        Refusal{{"--screen", "Geometry", "--panel"}, "--panel needs on or off"},
        Refusal{{"--panel", "off"}, "--panel off needs --screen"},
        Refusal{{"--help=yes"}, "--help takes no value"},
        Refusal{{"--monitor"}, "--monitor needs " + kMonitorForms},
        Refusal{{"--monitor", "0"}, "--monitor \"0\": it takes " + kMonitorForms},
        Refusal{{"--monitor", "-1"}, "--monitor \"-1\": it takes " + kMonitorForms},
        Refusal{{"--monitor", "+2"}, "--monitor \"+2\": it takes " + kMonitorForms},
        Refusal{{"--monitor", "two"}, "--monitor \"two\": it takes " + kMonitorForms},
        Refusal{{"--monitor", "99999999999"},
                "--monitor \"99999999999\": it takes " + kMonitorForms},
        Refusal{{"--monitor", "1024x768"}, "--monitor \"1024x768\": it takes " + kMonitorForms},
        Refusal{{"--monitor", "1024x768+0"}, "--monitor \"1024x768+0\": it takes " + kMonitorForms},
        Refusal{{"--monitor", "0x768+0+0"}, "--monitor \"0x768+0+0\": it takes " + kMonitorForms},
        Refusal{{"--monitor", "1024x768+-5+0"},
                "--monitor \"1024x768+-5+0\": it takes " + kMonitorForms},
        Refusal{{"--monitor", "1024x768+0+0+0"},
                "--monitor \"1024x768+0+0+0\": it takes " + kMonitorForms},
        Refusal{{"--pgenerator"}, "--pgenerator needs PORT or ADDRESS:PORT"},
        Refusal{{"--pgenerator", "0"}, "--pgenerator \"0\": it takes PORT or ADDRESS:PORT"},
        Refusal{{"--pgenerator", "65536"}, "--pgenerator \"65536\": it takes PORT or ADDRESS:PORT"},
        Refusal{{"--pgenerator", "0.0.0.0:"},
                "--pgenerator \"0.0.0.0:\": it takes PORT or ADDRESS:PORT"},
        Refusal{{"--resolve", "h", "--pgenerator", "85"},
                "--resolve and --pgenerator cannot be used together"},
        Refusal{{"--pgenerator", "85", "--argyll-web", "http://h:1"},
                "--argyll-web and --pgenerator cannot be used together"},
        Refusal{{"--pgenerator", "85", "--screen", "Geometry"},
                "--pgenerator and --screen cannot be used together"},
        Refusal{{"--resolve", "h:0"}, "--resolve \"h:0\": it takes HOST or HOST:PORT"}));

// The calibration programs the remote patch screen is driven by, and where.
TEST(CommandLineRemote, NamesTheProtocolAndWhereToConnectOrListen) {
    register_program();
    using P = RemoteRequest::Protocol;
    struct RemoteCase {
        std::vector<std::string> args;
        RemoteRequest remote;
    };
    // The loop deduces its element type from the first row alone, which is why that row spells out
    // RemoteCase; the bare braces after it are converted to that type and could not be deduced by
    // themselves.
    for (const RemoteCase& c : {
             RemoteCase{{"--resolve", "10.0.0.2"}, {P::Resolve, {"10.0.0.2", kResolvePort}}},
             {{"--argyll-web=http://127.0.0.1:8080"}, {P::ArgyllWeb, {"127.0.0.1", 8080}}},
             // Only the loopback unless an address is given; 85 is the protocol's own port.
             {{"--pgenerator", "85"}, {P::PGenerator, {"127.0.0.1", 85}}},
             {{"--pgenerator", "0.0.0.0:8585"}, {P::PGenerator, {"0.0.0.0", 8585}}},
             {{"--pgenerator", "::1"}, {P::PGenerator, {"::1", 85}}},
         }) {
        const CommandLine line = parse_command_line(c.args);
        // An ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(line.remote) << c.args[0];
        EXPECT_EQ(*line.remote, c.remote) << c.args[0];
        EXPECT_EQ(line.screen, nullptr);
    }
}

TEST(CommandLineScreens, EveryScreenInTheTableIsNamedInTheRefusalAndOpensByThatName) {
    register_program();
    // Stays empty if the parser does not throw, and then every name below is reported as not
    // found.
    std::string line;
    try {
        parse_command_line({"--screen", "Nowhere"});
    } catch (const CommandLineError& e) {
        line = e.what();
    }
    // The loop below can check just the names it is given, so a table row that offers no name has
    // to be caught by this count.
    ASSERT_EQ(screen_names_for_users().size(), screen_rows().size());
    for (const std::string& name : screen_names_for_users()) {
        EXPECT_NE(line.find(name), std::string::npos) << name;
        EXPECT_NE(parse_command_line({"--screen", name}).screen, nullptr) << name;
    }
}

// Two monitors side by side, as the desktop lists them.
const std::vector<Rect> kTwo = {{0, 0, 1280, 768}, {1280, 0, 1024, 768}};

// Either picked is set and refusal is ignored, or picked is empty and refusal is the complete
// expected message.
struct MonitorCase {
    MonitorChoice choice;
    std::vector<Rect> monitors;
    std::optional<Rect> picked;
    std::string refusal;
};

// No registration here: pick_monitor is handed its monitors and these rows name no screen.
class Monitors : public ::testing::TestWithParam<MonitorCase> {};

TEST_P(Monitors, AChoiceLandsOnOneMonitorOrListsThem) {
    const MonitorCase& c = GetParam();
    if (c.picked) {
        EXPECT_EQ(pick_monitor(c.choice, c.monitors), *c.picked);
        return;
    }
    try {
        pick_monitor(c.choice, c.monitors);
        FAIL() << "accepted";
    } catch (const CommandLineError& e) {
        EXPECT_EQ(std::string(e.what()), c.refusal);
    }
}

// Choice 1 means the first list entry, kTwo[0]. The refusals print a place in the form --monitor
// takes, so {1280, 0, 1024, 768} is listed as 1024x768+1280+0 and can be given back as an option.
INSTANTIATE_TEST_SUITE_P(
    Choices, Monitors,
    ::testing::Values(
        MonitorCase{{1, {}}, kTwo, kTwo[0], ""}, MonitorCase{{2, {}}, kTwo, kTwo[1], ""},
        MonitorCase{{0, {1280, 0, 1024, 768}}, kTwo, kTwo[1], ""},
        MonitorCase{{3, {}},
                    kTwo,
                    std::nullopt,
                    "--monitor 3: no such monitor; the monitors are 1 (1280x768+0+0), 2 "
                    "(1024x768+1280+0)"},
        // A place must be a monitor's whole place, not a part of one.
        MonitorCase{{0, {0, 0, 1024, 768}},
                    kTwo,
                    std::nullopt,
                    "--monitor 1024x768+0+0: no such monitor; the monitors are 1 (1280x768+0+0), "
                    "2 (1024x768+1280+0)"},
        MonitorCase{
            {1, {}}, {}, std::nullopt, "--monitor 1: no such monitor; the desktop lists none"}));

TEST(CommandLineHelp, NamesEveryOptionAndEveryScreenInLinesOfEightyColumns) {
    register_program();
    const std::string text = usage_text();
    // The two leading spaces ask for the option's own indented entry; a mention inside a sentence
    // after a single space does not count.
    for (const std::string& option : option_names())
        EXPECT_NE(text.find("  " + option), std::string::npos) << option;
    for (const std::string& screen : screen_names_for_users())
        EXPECT_NE(text.find(screen), std::string::npos) << screen;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Characters, not bytes: "Moiré" is one column narrower than its bytes.
        size_t columns = 0;
        // A UTF-8 continuation byte has 10 as its top two bits and is not counted. The é is C3 A9:
        // C3 counts, A9 does not, so "Moiré" is six bytes and five columns.
        for (unsigned char ch : line) columns += (ch & 0xC0) != 0x80;
        EXPECT_LE(columns, 80u) << line;
    }
}

// Reads from the source tree, so the tests need it present when they run. A file that cannot be
// opened gives an empty string and no error; the callers have to notice that.
std::string source_file(const std::string& path) {
    std::ifstream f(std::string(VX_SOURCE_DIR) + "/" + path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Every occurrence of `from` in text replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty: it would match everywhere and the loop would not
    // end.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The options a text mentions ("--screen"), with roff's escaped hyphens read as hyphens.
std::set<std::string> options_in(const std::string& text) {
    // xrandr's own option, named where the monitors' order is explained, is not ours.
    const std::string plain = replaced(replaced(text, "\\-", "-"), "xrandr --listmonitors", "");
    std::set<std::string> found;
    for (auto at = plain.find("--"); at != std::string::npos; at = plain.find("--", at + 2)) {
        auto end = at + 2;
        // The bounds check lets a name end the text. In "--argyll-web=URL" the scan passes
        // "argyll", takes the hyphen because a letter follows, passes "web" and stops at "=".
        const auto letter = [&](size_t i) {
            return i < plain.size() && plain[i] >= 'a' && plain[i] <= 'z';
        };
        // A hyphen between letters belongs to the name ("--argyll-web").
        while (letter(end) || (end > at + 2 && plain[end] == '-' && letter(end + 1))) ++end;
        // Dashes with no lower-case letter after them, such as a table rule, add nothing.
        if (end > at + 2) found.insert(plain.substr(at, end - at));
    }
    return found;
}

// The part of a text from the heading up to the next heading of that kind.
std::string section(const std::string& text, const std::string& heading, const std::string& next) {
    const auto start = text.find(heading);
    if (start == std::string::npos) return "";
    // The search starts beyond the heading because ".SH OPTIONS" itself begins with ".SH ". For
    // the README, "\n## " does not match a "###" line, so subsections stay inside.
    const auto end = text.find(next, start + heading.size());
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(CommandLineDocs, TheManPageAndTheReadmeListTheOptionsTheProgramTakes) {
    const auto names = option_names();
    // Compared as sets, so order and repeats do not matter, but both directions do: an option left
    // out of a document fails, and so does a documented one the program does not take.
    const std::set<std::string> taken(names.begin(), names.end());
    const std::string man = source_file("packaging/vexilune.1");
    const std::string readme = source_file("README.md");
    ASSERT_FALSE(man.empty());
    ASSERT_FALSE(readme.empty());
    const std::string man_options = section(man, ".SH OPTIONS", ".SH ");
    const std::string readme_options = section(readme, "## Command line", "\n## ");
    EXPECT_EQ(options_in(man_options), taken);
    EXPECT_EQ(options_in(readme_options), taken);
    // And the screens --screen takes, roff's accented e read as one.
    register_program();
    // The C++ literal stands for \['e], the roff spelling of é, without which "Moiré" would not be
    // found in the man page.
    const std::string man_text = replaced(man_options, "\\['e]", "é");
    for (const std::string& screen : screen_names_for_users()) {
        EXPECT_NE(man_text.find(screen), std::string::npos) << screen;
        EXPECT_NE(readme_options.find(screen), std::string::npos) << screen;
    }
}

// Each desktop action starts the program on its screen: its command line is accepted and
// names a screen.
TEST(CommandLineDocs, TheDesktopEntryActionsOpenTheirScreens) {
    register_program();
    std::istringstream entry(source_file("packaging/vexilune.desktop"));
    std::string group, actions;
    std::set<std::string> declared, defined;
    for (std::string line; std::getline(entry, line);) {
        if (line.rfind("[", 0) == 0) group = line;
        if (line.rfind("Actions=", 0) == 0) actions = line.substr(8);
        // The Exec line of the main entry is passed over; just those under a [Desktop Action ...]
        // heading are parsed.
        if (line.rfind("Exec=", 0) != 0 || group.rfind("[Desktop Action ", 0) != 0) continue;
        // The prefix "[Desktop Action " is 16 characters and the closing bracket one more:
        // "[Desktop Action Geometry]" has 25, and 25 - 17 leaves the 8 of "Geometry".
        defined.insert(group.substr(16, group.size() - 17));
        // Split at white space alone, with no handling of quotes, so a screen name containing a
        // space would arrive in pieces.
        std::istringstream words(line.substr(5));
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);
        ASSERT_FALSE(args.empty());
        EXPECT_EQ(args[0], "vexilune") << line;
        // The parser takes the arguments without the program name, so the first word is dropped.
        const CommandLine parsed = parse_command_line({args.begin() + 1, args.end()});
        EXPECT_NE(parsed.screen, nullptr) << line;
    }
    std::istringstream list(actions);
    for (std::string a; std::getline(list, a, ';');)
        if (!a.empty()) declared.insert(a);
    // The fixed set also catches an unreadable desktop file, which would leave both sets empty and
    // equal. The second comparison fails for an action listed without a group that has an Exec
    // line, and for such a group missing from Actions.
    EXPECT_EQ(declared, (std::set<std::string>{"Geometry", "Convergence", "Purity"}));
    EXPECT_EQ(defined, declared);
}

} // namespace
} // namespace vx::test::command_line
