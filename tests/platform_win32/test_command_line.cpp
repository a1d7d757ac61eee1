/*
 * Checks the quoting of program arguments for Windows, where a process receives one string and
 * splits it itself. One test pins the exact quoted text of single arguments; the other joins a
 * whole list with command_line and lets Windows split it again, which must give back the same
 * list.
 */
#include "platform/win32/command_line.h"
#include "platform/win32/wide_text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

namespace vx::win32::command_line_test {
namespace {

// How a started program splits its command line (the same rules as the C runtime's for
// everything but the program's own name).
std::vector<std::string> split(const std::string& line) {
    int count = 0;
    // The result is a single block holding the pointers and the strings, so one LocalFree releases
    // it, after narrow has made the copies.
    wchar_t** args = CommandLineToArgvW(widen(line).c_str(), &count);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(narrow(args[i]));
    LocalFree(args);
    return out;
}

TEST(CommandLine, EachArgumentIsQuotedOnlyAsMuchAsItNeeds) {
    struct Case {
        std::string argument;
        std::string quoted;
    };
    // Backslashes are doubled only where a quote follows them. Two before a quote become four,
    // plus one to escape the quote itself. A closing backslash is doubled only if the argument is
    // wrapped in quotes, as its closing quote comes next.
    const Case cases[] = {
        {"plain", "plain"},
        {"", "\"\""},
        {"two words", "\"two words\""},
        {"tab\there", "\"tab\there\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\Program Files\\", "\"C:\\Program Files\\\\\""},
        {"C:\\no\\blanks\\", "C:\\no\\blanks\\"},
        {"back\\\\\"quote", "\"back\\\\\\\\\\\"quote\""},
        {"\\\\server\\share", "\\\\server\\share"},
        {"\"", "\"\\\"\""},
        {"a\\b c", "\"a\\b c\""},
    };
    for (const Case& c : cases) EXPECT_EQ(quote_argument(c.argument), c.quoted) << c.argument;
}

TEST(CommandLine, TheStartedProgramGetsBackEveryArgumentUnchanged) {
    // The first entry is split by the simpler rules for a program name, so its blank must be
    // covered by plain quotes. The empty entry would vanish if it were not written as a pair of
    // quotes.
    const std::vector<std::string> argv = {
        "C:\\Program Files\\Vexilune\\vexilune-help.exe",
        "--monitor",
        "1920x1080+0+0",
        "",
        "a \"quoted\" word",
        "ends in a backslash\\",
        "C:\\folder with blanks\\",
        "\\\\\"",
        "Grüße, ünïcödé",
        "tab\tinside",
    };
    EXPECT_EQ(split(command_line(argv)), argv);
}

} // namespace
} // namespace vx::win32::command_line_test
