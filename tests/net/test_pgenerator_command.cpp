// The PGenerator commands and their framing: what is shown and answered, and what is refused
// with a reason and an answer that still ends, so the client never waits for nothing.
#include "net/pgenerator_command.h"

#include <gtest/gtest.h>

namespace vx::net::test_pgenerator {

using Kind = PGeneratorCommand::Kind;

// A command that must be accepted. The patch is set only for patterns, and the answer is written
// without the two bytes that end it.
struct Good {
    const char* name;
    std::string command;
    Kind kind;
    std::optional<Patch> patch;
    const char* answer;
};

// The pixels are place first, then size, while the command sends the size first: "192,108" and
// later "864,486" become {864, 486, 192, 108}.
Patch window(CodeValues c, CodeValues bg, PixelWindow at) {
    Patch p;
    p.colour = c;
    p.background = bg;
    p.pixels = at;
    return p;
}

// The rows touch the limits from inside: 1023 for a 10-bit channel, 16384 for a size or a place.
// The text after the place is optional and may hold semicolons, so splitting must not count what
// follows the sixth field.
const Good kGood[] = {
    {"is_alive", "IS_ALIVE", Kind::IsAlive, std::nullopt, "ALIVE"},
    {"is_alive_with_blanks", " IS_ALIVE\r\n", Kind::IsAlive, std::nullopt, "ALIVE"},
    {"quantisation_range", "CMD:GET_QUANTIZATION_RANGE", Kind::QuantisationRange, std::nullopt,
     "FULL"},
    {"rectangle_8_bit", "RGB=RECTANGLE;192,108;0;235,16,128;16,17,18;864,486;Patch 1",
     Kind::Pattern, window({235, 16, 128, 8}, {16, 17, 18, 8}, {864, 486, 192, 108}), "OK"},
    {"rectangle_10_bit", "RGB=RECTANGLE10bit;1920,1080;0;1023,512,0;64,64,64;0,0;-1", Kind::Pattern,
     window({1023, 512, 0, 10}, {64, 64, 64, 10}, {0, 0, 1920, 1080}), "OK"},
    {"no_text", "RGB=RECTANGLE;1,1;0;0,0,0;255,255,255;16384,0", Kind::Pattern,
     window({0, 0, 0, 8}, {255, 255, 255, 8}, {16384, 0, 1, 1}), "OK"},
    {"text_with_semicolons", "RGB=RECTANGLE;10,20;0;1,2,3;4,5,6;7,8;a;b;c", Kind::Pattern,
     window({1, 2, 3, 8}, {4, 5, 6, 8}, {7, 8, 10, 20}), "OK"},
    {"largest_window", "RGB=RECTANGLE;16384,16384;0;255,255,255;0,0,0;0,0;", Kind::Pattern,
     window({255, 255, 255, 8}, {0, 0, 0, 8}, {0, 0, 16384, 16384}), "OK"},
};

class PGeneratorGood : public ::testing::TestWithParam<Good> {};

TEST_P(PGeneratorGood, IsReadAndAnswered) {
    const PGeneratorCommand c = parse_pgenerator_command(GetParam().command);
    EXPECT_EQ(c.kind, GetParam().kind) << c.error;
    EXPECT_EQ(c.error, "");
    // Commands that show nothing have no patch to compare.
    if (GetParam().patch) {
        EXPECT_EQ(c.patch, *GetParam().patch);
    }
    // Every answer ends with the bytes 02 and carriage return, the same pair that ends a command
    // in the framer tests.
    EXPECT_EQ(pgenerator_answer(c), std::string(GetParam().answer) + "\x02\r");
}

INSTANTIATE_TEST_SUITE_P(Commands, PGeneratorGood, ::testing::ValuesIn(kGood),
                         [](const auto& i) { return std::string(i.param.name); });

// A command that must be refused, with the reason the client is told.
struct Bad {
    const char* name;
    std::string command;
    const char* reason; // a part of the status text
};

// Most rows break one field of an otherwise good pattern, so the reason must name that field. The
// command name counts as the first of the six fields, hence "2 of 6" after the size alone.
// "oversized" is a good command padded with blanks, which shows that the length is judged before
// blanks are trimmed. The binary row gives its length of 8 because a plain literal would stop at
// the zero byte; unprintable bytes are quoted as question marks.
const Bad kBad[] = {
    {"empty", "", "unknown command \"\""},
    {"unknown", "CMD:REBOOT", "unknown command \"CMD:REBOOT\""},
    {"lower_case", "is_alive", "unknown command"},
    {"name_without_fields", "RGB=RECTANGLE", "unknown command"},
    {"other_shape", "RGB=CIRCLE;1,1;0;1,1,1;0,0,0;0,0;x", "unknown command"},
    {"truncated_after_size", "RGB=RECTANGLE;100,100", "2 of 6 fields"},
    {"truncated_in_colour", "RGB=RECTANGLE;100,100;0;255,2", "4 of 6 fields"},
    {"truncated_before_place", "RGB=RECTANGLE;100,100;0;1,2,3;4,5,6", "5 of 6 fields"},
    {"colour_missing_channel", "RGB=RECTANGLE;100,100;0;1,2;4,5,6;0,0;x", "colour \"1,2\""},
    {"colour_extra_channel", "RGB=RECTANGLE;100,100;0;1,2,3,4;4,5,6;0,0;x",
     "is not 3 whole numbers from 0 to 255"},
    {"over_8_bits", "RGB=RECTANGLE;100,100;0;256,0,0;0,0,0;0,0;x", "from 0 to 255"},
    {"over_10_bits", "RGB=RECTANGLE10bit;100,100;0;1024,0,0;0,0,0;0,0;x", "from 0 to 1023"},
    {"negative_colour", "RGB=RECTANGLE;100,100;0;0,-1,0;0,0,0;0,0;x", "colour \"0,-1,0\""},
    {"background_over", "RGB=RECTANGLE;100,100;0;0,0,0;0,0,300;0,0;x", "background"},
    {"empty_window", "RGB=RECTANGLE;0,100;0;1,1,1;0,0,0;0,0;x", "size \"0,100\""},
    {"window_too_big", "RGB=RECTANGLE;16385,1;0;1,1,1;0,0,0;0,0;x", "from 1 to 16384"},
    {"negative_place", "RGB=RECTANGLE;1,1;0;1,1,1;0,0,0;-1,-1;x", "place \"-1,-1\""},
    {"place_too_far", "RGB=RECTANGLE;1,1;0;1,1,1;0,0,0;0,99999999999;x", "from 0 to 16384"},
    {"signed_plus", "RGB=RECTANGLE;+1,1;0;1,1,1;0,0,0;0,0;x", "size"},
    {"blank_in_number", "RGB=RECTANGLE;1, 1;0;1,1,1;0,0,0;0,0;x", "size"},
    {"hex_number", "RGB=RECTANGLE;0x10,1;0;1,1,1;0,0,0;0,0;x", "size"},
    {"third_field_not_zero", "RGB=RECTANGLE;1,1;1;1,1,1;0,0,0;0,0;x", "third field is \"1\""},
    {"oversized", "IS_ALIVE" + std::string(kMaxPGeneratorCommand, ' '), "bytes refused"},
    {"binary_is_quoted_printable", std::string("\x01\xff\x02\r\n\0zz", 8), "\"\x3f\x3f\x3f"},
};

class PGeneratorBad : public ::testing::TestWithParam<Bad> {};

TEST_P(PGeneratorBad, IsRefusedWithAReasonAndAnAnswerThatEnds) {
    const PGeneratorCommand c = parse_pgenerator_command(GetParam().command);
    EXPECT_EQ(c.kind, Kind::Refused);
    // The error can quote the sender's own bytes, which is why its characters are checked below.
    EXPECT_NE(c.error.find(GetParam().reason), std::string::npos) << c.error;
    const std::string answer = pgenerator_answer(c);
    // A refusal is answered like any other command, end included, so a client waiting for the end
    // gets it.
    EXPECT_EQ(answer, "ERROR: " + c.error + "\x02\r");
    // Nothing the sender wrote can end the answer early or break the status line.
    for (char ch : c.error)
        EXPECT_TRUE(ch >= ' ' && ch < 0x7F) << "byte " << int(static_cast<unsigned char>(ch));
}

INSTANTIATE_TEST_SUITE_P(Commands, PGeneratorBad, ::testing::ValuesIn(kBad),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(PGeneratorFramer, CutsCommandsHoweverTheBytesArrive) {
    // Two ends in a row enclose an empty command. Near the close, a carriage return before 02 is
    // no end, nor is 02 followed by another 02; both bytes stay in the command, and only the last
    // pair cuts it.
    const std::string stream =
        "IS_ALIVE\x02\r\x02\rRGB=RECTANGLE;1,1;0;1,1,1;0,0,0;0,0;\r\x02\x02\r";
    const std::vector<std::string> want = {"IS_ALIVE", "",
                                           "RGB=RECTANGLE;1,1;0;1,1,1;0,0,0;0,0;\r\x02"};
    // The first end lies at bytes 8 and 9. Steps of 9 split it between two feeds, 10 stops right
    // after it, 11 brings the first byte of the next end along, and 100 delivers the whole stream
    // at once.
    for (size_t step : {1u, 2u, 9u, 10u, 11u, 100u}) {
        PGeneratorFramer f;
        std::vector<std::string> commands;
        for (size_t at = 0; at < stream.size(); at += step) {
            // Commands are drained after each feed, since one feed may complete several or none.
            f.feed(stream.substr(at, step));
            while (auto c = f.next()) commands.push_back(*c);
        }
        EXPECT_EQ(commands, want) << "step " << step;
        EXPECT_FALSE(f.broken());
    }
}

TEST(PGeneratorFramer, ACommandPastTheLimitWithoutItsEndBreaksTheStream) {
    // At the limit, with the end's first byte held, the command is still whole.
    PGeneratorFramer at_limit;
    at_limit.feed(std::string(kMaxPGeneratorCommand, 'x') + "\x02");
    EXPECT_FALSE(at_limit.next());
    EXPECT_FALSE(at_limit.broken());
    at_limit.feed("\r");
    // The held 02 counts as part of the end and neither lengthens the command nor appears in it.
    EXPECT_EQ(at_limit.next(), std::string(kMaxPGeneratorCommand, 'x'));

    PGeneratorFramer over;
    // With two bytes over and no 02 among them, no later byte can make this a command within the
    // limit.
    over.feed(std::string(kMaxPGeneratorCommand + 2, 'x'));
    EXPECT_FALSE(over.next());
    EXPECT_TRUE(over.broken());
    EXPECT_NE(over.error().find("without its end"), std::string::npos) << over.error();
    // These bytes hold an end and then a good command, yet nothing may come out: a broken framer
    // does not pick up again at the next end.
    over.feed("\x02\rIS_ALIVE\x02\r");
    EXPECT_FALSE(over.next()) << "nothing after a broken stream";
}

} // namespace vx::net::test_pgenerator
