/*
 * Checks that message texts reach Windows as wide text in which each line break, however it was
 * written, is a CR LF pair.
 */
#include "platform/win32/message_box.h"

#include <gtest/gtest.h>

namespace vx::win32::message_text_test {
namespace {

TEST(Win32MessageText, EveryClassicLineBreakBecomesOneControlLineBreak) {
    struct Case {
        std::string text;
        std::wstring shown;
    };
    // Only CR followed by LF counts as one break. In the reverse order, "\n\r", they are two
    // breaks and leave an empty line.
    const Case cases[] = {
        {"one line", L"one line"},
        {"a\r\nb", L"a\r\nb"},
        {"a\rb", L"a\r\nb"},
        {"a\nb", L"a\r\nb"},
        {"a\r\n\r\nb", L"a\r\n\r\nb"},
        {"a\n\rb", L"a\r\n\r\nb"},
        {"ends\r", L"ends\r\n"},
        {"", L""},
        {"Größe\r\n", L"Gr\u00f6\u00dfe\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(message_text(c.text), c.shown) << c.text;
}

} // namespace
} // namespace vx::win32::message_text_test
