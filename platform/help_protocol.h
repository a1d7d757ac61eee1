#pragma once
// The lines the program writes to the help viewer's standard input, one request a line
// (help/FORMAT.md):
//
//   context <number> <window> <file>    window "-" is the viewer's main window
//   quit
//   owner <handle>    the desktop's handle of the program's window that the viewer's
//                     windows belong to (an X11 window id, a Windows HWND; 0: none)
//
// Header-only, beside the platforms rather than in either end: the platforms' help
// clients write these lines and the viewer (help/) reads them, and neither end may depend
// on the other.
#include "runtime/platform.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vx::help {

inline constexpr std::string_view kMainWindowToken = "-";

// The request as one line, without its line feed. Line breaks inside the file name cannot
// be carried and become blanks.
inline std::string format_request(const HelpRequest& r) {
    if (r.command == HelpRequest::Command::Quit) return "quit";
    std::string file = r.file;
    for (char& c : file)
        if (c == '\n' || c == '\r') c = ' ';
    std::string window = r.window.empty() ? std::string(kMainWindowToken) : r.window;
    for (char& c : window)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') c = '_';
    return "context " + std::to_string(r.context) + " " + window + " " + file;
}

// The request a line holds (a trailing carriage return is ignored); nothing when the line
// is not one.
inline std::optional<HelpRequest> parse_request(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    HelpRequest r;
    if (line == "quit") {
        r.command = HelpRequest::Command::Quit;
        return r;
    }
    constexpr std::string_view verb = "context ";
    if (!line.starts_with(verb)) return std::nullopt;
    line.remove_prefix(verb.size());
    auto word = [&line]() -> std::optional<std::string_view> {
        const size_t end = line.find(' ');
        if (end == 0 || end == std::string_view::npos) return std::nullopt;
        std::string_view w = line.substr(0, end);
        line.remove_prefix(end + 1);
        return w;
    };
    const auto number = word();
    const auto window = word();
    if (!number || !window) return std::nullopt;
    const auto [end, ec] =
        std::from_chars(number->data(), number->data() + number->size(), r.context);
    if (ec != std::errc() || end != number->data() + number->size()) return std::nullopt;
    r.command = HelpRequest::Command::Context;
    r.window = *window == kMainWindowToken ? std::string() : std::string(*window);
    r.file = std::string(line);
    return r;
}

inline std::string format_owner(uint64_t handle) {
    return "owner " + std::to_string(handle);
}

// The handle an owner line names (a trailing carriage return is ignored); nothing when the
// line is not one.
inline std::optional<uint64_t> parse_owner(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    constexpr std::string_view verb = "owner ";
    if (!line.starts_with(verb)) return std::nullopt;
    line.remove_prefix(verb.size());
    uint64_t handle = 0;
    const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), handle);
    if (ec != std::errc() || end != line.data() + line.size() || line.empty()) return std::nullopt;
    return handle;
}

} // namespace vx::help
