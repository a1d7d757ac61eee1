/*
 * Turns command-line arguments, or a typed line naming a patch source, into checked requests, and
 * writes the help text. One option table drives name lookup, the question whether a value is
 * needed, and the help. The parser isolates a name and its value, read_option converts the value
 * and stores it, and conflicts between options are checked once all have been read, so their order
 * does not matter. Typed sources go through the same read_option. Input that cannot be followed
 * ends in a CommandLineError whose text names what would be accepted. Matching a monitor choice
 * against the real monitors is a separate, later step.
 */
#include "app/command_line.h"

#include "app/screen_table.h"
#include "net/pgenerator_command.h"

#include <charconv>
#include <set>
#include <string_view>

namespace vx {

namespace {

struct OptionSpec {
    const char* name;
    const char* value; // as --help shows it; empty for an option without one
    const char* help;
};

// The one list of options: the parser, --help and the tests read it.
constexpr OptionSpec kOptions[] = {
    {"--screen", "NAME",
     "start straight in that screen (a toolbar caption or a form name, in any case) instead "
     "of the splash; Escape, Space and every other way out lead to the main window"},
    {"--panel", "off", "start the screen with its options panel hidden, as Shift hides it"},
    {"--monitor", "N|WxH+X+Y",
     "open on monitor N (from 1, in the order the desktop lists them: under X11 as xrandr "
     "--listmonitors does) or on the monitor at that place, instead of the one under the "
     "pointer"},
    {"--resolve", "HOST[:PORT]",
     "show the patches a calibration program sends over the Resolve protocol: connect to it "
     "at HOST (port 20002 unless given) and keep trying while it is away; Escape ends"},
    {"--argyll-web", "http://HOST:PORT",
     "show the patches of ArgyllCMS's web display (dispcal, dispread ... -d web:PORT) full "
     "screen; Escape ends"},
    {"--pgenerator", "[ADDRESS:]PORT",
     "be a PGenerator-compatible pattern generator for calibration programs (HCFR and "
     "others): listen at PORT on ADDRESS (127.0.0.1 unless given; 0.0.0.0 for the whole "
     "network), answer their discovery on UDP port 1977 while listening, and show the "
     "patches they send; the protocol's own port, 85, needs root or the "
     "CAP_NET_BIND_SERVICE capability; Escape ends"},
    {"--version", "", "print the program's name and version"},
    {"--help", "", "print the options and the screens"},
};

// Shared by the refusal in read_option and the missing-value message, so both describe the same
// forms.
constexpr std::string_view kMonitorForms = "a monitor number or WIDTHxHEIGHT+X+Y";

std::string joined(const std::vector<std::string>& items) {
    std::string s;
    for (const std::string& item : items) s += (s.empty() ? "" : ", ") + item;
    return s;
}

std::string quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// A whole decimal number, no sign; nothing when the text is not one or does not fit.
std::optional<int> whole_number(std::string_view s) {
    int n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // from_chars stops at the first character that does not fit, so the end test is what refuses
    // "12a". It also accepts a minus sign, hence the separate test for one.
    if (s.empty() || s.front() == '-' || ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return n;
}

// "N" or "WIDTHxHEIGHT+X+Y", as xrandr prints a monitor's place.
std::optional<MonitorChoice> monitor_choice(std::string_view s) {
    if (const auto n = whole_number(s)) {
        // Number 0 is refused because a MonitorChoice with number 0 means a choice by place.
        if (*n < 1) return std::nullopt;
        return MonitorChoice{*n, {}};
    }
    const auto x = s.find('x');
    const auto plus = s.find('+');
    // A plus before the x would make the length plus - x - 1 wrap round.
    if (x == std::string_view::npos || plus == std::string_view::npos || plus < x)
        return std::nullopt;
    const auto second = s.find('+', plus + 1);
    if (second == std::string_view::npos) return std::nullopt;
    // "1920x1080+1920+0" has its x at 4 and its plus signs at 9 and 14, which gives width 1920,
    // height 1080, left 1920 and top 0. Negative offsets are refused, as whole_number takes no
    // sign.
    const auto w = whole_number(s.substr(0, x)), h = whole_number(s.substr(x + 1, plus - x - 1));
    const auto left = whole_number(s.substr(plus + 1, second - plus - 1));
    const auto top = whole_number(s.substr(second + 1));
    if (!w || !h || !left || !top || *w < 1 || *h < 1) return std::nullopt;
    return MonitorChoice{0, {*left, *top, *w, *h}};
}

std::string place_text(const Rect& r) {
    return std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.x) +
           "+" + std::to_string(r.y);
}

// Words joined into lines of at most `width` characters, each after `indent`.
std::string wrapped(std::string_view text, size_t width, std::string_view indent) {
    std::string out, line;
    size_t at = 0;
    while (at < text.size()) {
        const size_t blank = text.find(' ', at);
        const std::string_view word =
            text.substr(at, blank == std::string_view::npos ? std::string_view::npos : blank - at);
        at = blank == std::string_view::npos ? text.size() : blank + 1;
        // The indent counts towards width: at 80 with an indent of 6, a line holds up to 74
        // characters. A longer word is not split but gets a line of its own.
        if (!line.empty() && indent.size() + line.size() + 1 + word.size() > width) {
            out += std::string(indent) + line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + std::string(word);
    }
    if (!line.empty()) out += std::string(indent) + line + "\n";
    return out;
}

const ScreenRow& screen_named(std::string_view value) {
    if (const ScreenRow* row = find_screen_by_name_or_caption(value)) return *row;
    throw CommandLineError("--screen " + quoted(value) +
                           ": no screen is called that; the screens are " +
                           joined(screen_names_for_users()));
}

// Expects a name already checked against the options; an unknown one would pass through without
// effect. Converts one value and stores it in line, or throws. Rules between options are left to
// parse_command_line.
void read_option(CommandLine& line, std::string_view name, const std::string& value) {
    if (name == "--screen") {
        // Keeps the address of the row that the lookup returned, not a copy of the row.
        line.screen = &screen_named(value);
    } else if (name == "--panel") {
        if (value != "on" && value != "off")
            throw CommandLineError("--panel " + quoted(value) + ": it takes on or off");
        line.panel = value == "on";
    } else if (name == "--monitor") {
        line.monitor = monitor_choice(value);
        if (!line.monitor)
            throw CommandLineError("--monitor " + quoted(value) + ": it takes " +
                                   std::string(kMonitorForms));
    } else if (name == "--resolve") {
        const auto where = net::parse_endpoint(value, kResolvePort);
        if (!where)
            throw CommandLineError("--resolve " + quoted(value) + ": it takes HOST or HOST:PORT");
        // The three sources share this one field, so a later one replaces an earlier one;
        // parse_command_line therefore detects a pair from the names it has seen.
        line.remote = RemoteRequest{RemoteRequest::Protocol::Resolve, *where};
    } else if (name == "--argyll-web") {
        const auto where = net::parse_http_endpoint(value);
        if (!where)
            throw CommandLineError("--argyll-web " + quoted(value) + ": it takes http://HOST:PORT");
        line.remote = RemoteRequest{RemoteRequest::Protocol::ArgyllWeb, *where};
    } else if (name == "--pgenerator") {
        const auto where = net::parse_listen_endpoint(value, net::kPGeneratorPort);
        if (!where)
            throw CommandLineError("--pgenerator " + quoted(value) +
                                   ": it takes PORT or ADDRESS:PORT");
        line.remote = RemoteRequest{RemoteRequest::Protocol::PGenerator, *where};
    } else if (name == "--version") {
        // Shares one field with --help, so when both are given the later one wins.
        line.request = CommandLine::Request::Version;
    } else if (name == "--help") {
        line.request = CommandLine::Request::Help;
    }
}

std::string what_it_takes(std::string_view name) {
    if (name == "--screen") return "a screen: " + joined(screen_names_for_users());
    if (name == "--panel") return "on or off";
    if (name == "--resolve") return "HOST or HOST:PORT";
    if (name == "--argyll-web") return "http://HOST:PORT";
    if (name == "--pgenerator") return "PORT or ADDRESS:PORT";
    // What remains is --monitor: --version and --help take no value, so nothing asks about them.
    return std::string(kMonitorForms);
}

} // namespace

CommandLine parse_command_line(const std::vector<std::string>& args) {
    CommandLine line;
    std::set<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Splits at the first equals sign, so "--panel=off" becomes "--panel" and "off", and
        // further equals signs stay in the value. An argument without the leading dashes is left
        // whole.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& o : kOptions)
            if (name == o.name) spec = &o;
        if (!spec)
            throw CommandLineError("unknown option " + quoted(args[i]) + "; the options are " +
                                   joined(option_names()));
        // The name has lost its "=value" part by now, so "--panel=on --panel off" counts as a
        // repeat.
        if (!seen.insert(name).second) throw CommandLineError(name + " is given twice");
        if (!*spec->value && value) throw CommandLineError(name + " takes no value");
        // The optional tells a missing value from an empty one: "--panel" takes the next argument,
        // while "--panel=" passes an empty text on, which read_option refuses.
        if (*spec->value && !value) {
            if (i + 1 >= args.size())
                throw CommandLineError(name + " needs " + what_it_takes(name));
            // The next argument is the value whatever it looks like: "--screen --help" looks for a
            // screen called "--help". Advancing i keeps it from being read as an option as well.
            value = args[++i];
        }
        read_option(line, name, value.value_or(""));
    }
    // "--panel on" passes without a screen.
    if (!line.panel && !line.screen) throw CommandLineError("--panel off needs --screen");
    std::vector<std::string> sources;
    // Collected in this fixed order, not the order typed, so the message names the same pair
    // either way round.
    for (const char* source : {"--resolve", "--argyll-web", "--pgenerator"})
        if (seen.count(source)) sources.emplace_back(source);
    if (sources.size() > 1)
        throw CommandLineError(sources[0] + " and " + sources[1] + " cannot be used together");
    // A remote request can come from those three options alone, so sources has exactly one entry
    // here.
    if (line.remote && line.screen)
        throw CommandLineError(sources[0] + " and --screen cannot be used together");
    return line;
}

// Reads a typed line such as " Resolve  host:20002 " as the name "--resolve" and the value
// "host:20002". The leading dashes are optional and the name may be in any case, while the value
// keeps its case and any blanks inside it.
RemoteRequest parse_remote_source(std::string_view text) {
    constexpr std::string_view kBlanks = " \t";
    // A blank text leaves start at npos, and the searches that begin there find nothing either.
    // The name then ends up as "--" and is refused below.
    const size_t start = text.find_first_not_of(kBlanks);
    const size_t name_end = text.find_first_of(kBlanks, start);
    std::string name(start == std::string_view::npos ? std::string_view()
                                                     : text.substr(start, name_end - start));
    const size_t value_start = text.find_first_not_of(kBlanks, name_end);
    const size_t value_end = text.find_last_not_of(kBlanks);
    const std::string value(value_start == std::string_view::npos
                                ? std::string_view()
                                : text.substr(value_start, value_end - value_start + 1));
    // Lowers ASCII letters alone, independent of the locale.
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (name.rfind("--", 0) != 0) name = "--" + name;
    if (name != "--resolve" && name != "--argyll-web" && name != "--pgenerator")
        throw CommandLineError(quoted(text) +
                               ": type resolve HOST[:PORT], argyll-web http://HOST:PORT or "
                               "pgenerator [ADDRESS:]PORT");
    if (value.empty()) throw CommandLineError(name + " needs " + what_it_takes(name));
    CommandLine line;
    read_option(line, name, value);
    // Set for certain: for each of the three names let through above, read_option either fills
    // remote or throws.
    return *line.remote;
}

Rect pick_monitor(const MonitorChoice& choice, const std::vector<Rect>& monitors) {
    // Numbers count from 1, the vector from 0. A number beyond the list falls through to the
    // error, which lists the monitors there are.
    if (choice.number >= 1 && static_cast<size_t>(choice.number) <= monitors.size())
        return monitors[static_cast<size_t>(choice.number) - 1];
    // A place must match exactly: a monitor at the same corner with another size is not taken.
    if (choice.number == 0)
        for (const Rect& m : monitors)
            if (m == choice.place) return m;
    std::vector<std::string> listed;
    for (size_t i = 0; i < monitors.size(); ++i)
        listed.push_back(std::to_string(i + 1) + " (" + place_text(monitors[i]) + ")");
    const std::string asked =
        choice.number ? std::to_string(choice.number) : place_text(choice.place);
    throw CommandLineError("--monitor " + asked + ": no such monitor; " +
                           (listed.empty() ? std::string("the desktop lists none")
                                           : "the monitors are " + joined(listed)));
}

std::string usage_text() {
    std::string text = "Usage: vexilune [OPTION]...\n"
                       "Full-screen test patterns for adjusting monitors.\n\n";
    for (const OptionSpec& o : kOptions) {
        text += "  " + std::string(o.name) + (*o.value ? " " : "") + o.value + "\n";
        // Indented deeper than the option's own line, so the names stand out at the left.
        text += wrapped(o.help, 80, "      ");
    }
    text += "\nScreens:\n" + wrapped(joined(screen_names_for_users()), 80, "  ");
    text += "\nExit status: 0 when the program ends normally, 1 when no display can be opened,\n"
            "2 for an option it cannot follow (nothing opens then).\n";
    return text;
}

// Read from the table, so the unknown-option message lists the same names as --help, in the same
// order.
std::vector<std::string> option_names() {
    std::vector<std::string> names;
    for (const OptionSpec& o : kOptions) names.emplace_back(o.name);
    return names;
}

} // namespace vx
