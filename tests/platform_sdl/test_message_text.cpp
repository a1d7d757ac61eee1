// Line breaks in message texts: every classic break becomes exactly one LF.
#include "platform/sdl/message_text.h"

#include <gtest/gtest.h>

namespace vx::message_text {
namespace {

TEST(MessageBoxText, EveryClassicLineBreakBecomesOneLineFeed) {
    // A CR alone is a break, not a glyph to drop; two CRs leave an empty line between.
    const struct {
        std::string in, out;
    } cases[] = {
        {"one\r\ntwo", "one\ntwo"}, {"one\rtwo", "one\ntwo"}, {"one\r\rtwo", "one\n\ntwo"},
        {"one\ntwo", "one\ntwo"},   {"end\r", "end\n"},       {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(message_box_text(c.in), c.out) << c.in;
}

} // namespace
} // namespace vx::message_text
