// The Resolve documents and their framing: what is shown, and what is refused with a reason.
#include "net/resolve_message.h"

#include <gtest/gtest.h>

namespace vx::net::test_resolve {

// Puts the length in front as four bytes, highest first: "<bb/>" becomes 0, 0, 0, 5 and then its
// five characters. The length counts the document alone, not these four bytes.
std::string framed(std::string_view doc) {
    const auto n = static_cast<uint32_t>(doc.size());
    std::string s{char(n >> 24), char(n >> 16 & 255), char(n >> 8 & 255), char(n & 255)};
    return s + std::string(doc);
}

// The name becomes part of the test's name in GoogleTest, so it must be unique in its table and
// use letters, digits and underscores.
struct Good {
    const char* name;
    std::string xml;
    Patch patch;
};

// Must stay above the tables, which copy it while they are initialised; within one file that
// happens in the order of definition.
const std::string kUsual =
    R"(<calibration><color red="512" green="512" blue="512" bits="10"/>)"
    R"(<background red="64" green="64" blue="64" bits="10"/>)"
    R"(<geometry x="0.4500" y="0.4500" cx="0.1000" cy="0.1000"/></calibration>)";

// Covers the defaults too: without "bits" the depth is 8, without a background the patch has none,
// and without geometry the window is {0, 0, 1, 1}. The edge window adds up to exactly the full
// width, 0.6667 + 0.3333 = 1, and has to pass.
const Good kGood[] = {
    {"usual_10_bit",
     kUsual,
     {{512, 512, 512, 10}, CodeValues{64, 64, 64, 10}, {0.45, 0.45, 0.1, 0.1}}},
    {"shapes_form_8_bit",
     R"(<?xml version="1.0" encoding="UTF-8"?><calibration><shapes><rectangle>)"
     R"(<color red="235" green="16" blue="128"/><geometry x="0" y="0" cx="1" cy="1"/>)"
     R"(</rectangle></shapes></calibration>)",
     {{235, 16, 128, 8}, std::nullopt, {0, 0, 1, 1}}},
    {"no_geometry_is_full_field",
     R"(<calibration><color red="1" green="2" blue="3"/></calibration>)",
     {{1, 2, 3, 8}, std::nullopt, {0, 0, 1, 1}}},
    {"blanks_comments_single_quotes_close_tags",
     "\xEF\xBB\xBF <!-- c --> <calibration>\n <color red='1023' green='0' blue='7' bits='10'>"
     "</color>\n<!-- x --></calibration>\r\n",
     {{1023, 0, 7, 10}, std::nullopt, {0, 0, 1, 1}}},
    {"unknown_elements_and_attributes_ignored",
     R"(<calibration version="2"><note>hi &amp; &#65;</note><color red="0" green="0" blue="0" alpha="1"/></calibration>)",
     {{0, 0, 0, 8}, std::nullopt, {0, 0, 1, 1}}},
    {"edge_window_four_decimals",
     R"(<calibration><color red="9" green="9" blue="9"/><geometry x="0.6667" y="0.0000" cx="0.3333" cy="1.0000"/></calibration>)",
     {{9, 9, 9, 8}, std::nullopt, {0.6667, 0, 0.3333, 1}}},
};

class ResolveGood : public ::testing::TestWithParam<Good> {};

TEST_P(ResolveGood, GivesThePatchAsSent) {
    const ResolveResult r = parse_resolve_document(GetParam().xml);
    ASSERT_TRUE(r.patch) << r.error;
    EXPECT_EQ(*r.patch, GetParam().patch);
    EXPECT_EQ(r.error, "");
}

INSTANTIATE_TEST_SUITE_P(Documents, ResolveGood, ::testing::ValuesIn(kGood),
                         [](const auto& i) { return std::string(i.param.name); });

struct Bad {
    const char* name;
    std::string xml;
    const char* reason; // a part of the status text
};

// Each reason is matched as a part of the error, so it must be specific enough to show that the
// intended check refused the document. "truncated" cuts 14 characters, exactly "</calibration>",
// and "geometry_past_edge" reaches 0.9 + 0.2 = 1.1. "oversized" exceeds the limit by the 27
// characters of its two tags, and "binary" needs its explicit length because it starts with a zero
// byte.
const Bad kBad[] = {
    {"empty", "", "no root element"},
    {"truncated", kUsual.substr(0, kUsual.size() - 14), "not closed"},
    {"cut_in_attribute", R"(<calibration><color red="5)", "unfinished attribute"},
    {"wrong_root", R"(<calib><color red="1" green="1" blue="1"/></calib>)", "not <calibration>"},
    {"no_colour", R"(<calibration><background red="1" green="1" blue="1"/></calibration>)",
     "no <color>"},
    {"missing_channel", R"(<calibration><color red="1" green="1"/></calibration>)", "has no blue"},
    {"over_10_bits",
     R"(<calibration><color red="1024" green="0" blue="0" bits="10"/></calibration>)",
     "outside 0-1023"},
    {"over_8_bits", R"(<calibration><color red="256" green="0" blue="0"/></calibration>)",
     "outside 0-255"},
    {"negative", R"(<calibration><color red="-1" green="0" blue="0"/></calibration>)",
     "outside 0-255"},
    {"not_a_number", R"(<calibration><color red="1e2" green="0" blue="0"/></calibration>)",
     "not a whole number"},
    {"huge_number", R"(<calibration><color red="99999999999" green="0" blue="0"/></calibration>)",
     "not a whole number"},
    {"other_depth", R"(<calibration><color red="1" green="0" blue="0" bits="12"/></calibration>)",
     "only 8 and 10"},
    {"geometry_past_edge",
     R"(<calibration><color red="1" green="1" blue="1"/><geometry x="0.9" y="0" cx="0.2" cy="1"/></calibration>)",
     "past the screen's edge"},
    {"geometry_nan",
     R"(<calibration><color red="1" green="1" blue="1"/><geometry x="nan" y="0" cx="1" cy="1"/></calibration>)",
     "not a fraction"},
    {"geometry_negative",
     R"(<calibration><color red="1" green="1" blue="1"/><geometry x="-0.1" y="0" cx="1" cy="1"/></calibration>)",
     "not a fraction"},
    {"mismatched_close", R"(<calibration><color red="1" green="1" blue="1"></calibration>)",
     "closed by another name"},
    {"duplicate_attribute",
     R"(<calibration><color red="1" red="2" green="1" blue="1"/></calibration>)", "given twice"},
    {"doctype_entity_expansion",
     R"(<!DOCTYPE lolz [<!ENTITY lol "lol">]><calibration>&lol;</calibration>)",
     "document type declarations are not accepted"},
    {"external_entity", R"(<calibration><color red="&xxe;" green="1" blue="1"/></calibration>)",
     "unknown entity"},
    {"angle_brackets", std::string(50, '<') + "a", "expected a name"},
    {"deep_nesting",
     [] {
         // None of the 20 elements is closed, so the depth has to be refused on the way down,
         // before the missing ends are noticed.
         std::string s = "<calibration>";
         for (int i = 0; i < 20; ++i) s += "<a>";
         return s;
     }(),
     "nested too deep"},
    {"many_elements",
     [] {
         // The elements are siblings that close themselves, which keeps the nesting shallow and
         // the document well formed; what is left to refuse is their number.
         std::string s = "<calibration>";
         for (int i = 0; i < 1000; ++i) s += "<a/>";
         return s + "</calibration>";
     }(),
     "too many elements"},
    {"text_after_root", R"(<calibration><color red="1" green="1" blue="1"/></calibration><x/>)",
     "after the root"},
    {"oversized", "<calibration>" + std::string(kMaxResolveMessage, ' ') + "</calibration>",
     "refused"},
    {"binary", std::string("\0\xff\xfe<", 4), "no root element"},
};

class ResolveBad : public ::testing::TestWithParam<Bad> {};

TEST_P(ResolveBad, IsRefusedWithAReason) {
    const ResolveResult r = parse_resolve_document(GetParam().xml);
    EXPECT_FALSE(r.patch);
    EXPECT_NE(r.error.find(GetParam().reason), std::string::npos) << r.error;
    // The reason has to fit on one line, whatever the document contained.
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Documents, ResolveBad, ::testing::ValuesIn(kBad),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(ResolveFramer, CutsDocumentsHoweverTheBytesArrive) {
    // The stream is 17 bytes long: 4 + 4 for the first document and 4 + 5 for the second. Steps of
    // 1 and 3 cut through the length itself, 4 parts the first length from its document, 5 cuts
    // across both, and 100 delivers everything in one feed, which is why next() is called until it
    // gives nothing.
    const std::string stream = framed("<a/>") + framed("<bb/>");
    for (size_t step : {1u, 3u, 4u, 5u, 100u}) {
        ResolveFramer f;
        std::vector<std::string> docs;
        for (size_t at = 0; at < stream.size(); at += step) {
            f.feed(stream.substr(at, step));
            while (auto d = f.next()) docs.push_back(*d);
        }
        EXPECT_EQ(docs, (std::vector<std::string>{"<a/>", "<bb/>"})) << "step " << step;
        EXPECT_EQ(f.pending(), 0u);
    }
}

TEST(ResolveFramer, ALengthOfZeroOrOverTheLimitBreaksTheStream) {
    // Zero, one past the limit, and the largest value four bytes can hold, which would be -1 if it
    // were read as signed; the error must name it as 4294967295.
    for (uint32_t length : {0u, uint32_t(kMaxResolveMessage) + 1, 0xFFFFFFFFu}) {
        ResolveFramer f;
        f.feed(std::string{char(length >> 24), char(length >> 16 & 255), char(length >> 8 & 255),
                           char(length & 255)} +
               "<calibration/>");
        EXPECT_FALSE(f.next());
        EXPECT_TRUE(f.broken()) << length;
        EXPECT_NE(f.error().find(std::to_string(length)), std::string::npos) << f.error();
        // Once a length is wrong, the start of the next document is unknown, so even a well-formed
        // one fed afterwards must not come out.
        f.feed(framed("<a/>"));
        EXPECT_FALSE(f.next()) << "nothing after a broken length";
    }
    ResolveFramer at_limit;
    // Exactly the limit is still accepted. The content need not be XML, as the framer cuts by
    // length and leaves parsing to parse_resolve_document.
    at_limit.feed(framed(std::string(kMaxResolveMessage, 'x')));
    EXPECT_TRUE(at_limit.next());
}

TEST(CodeValues, TenBitValuesGoToTheNearest8BitValue) {
    struct Case {
        int ten, eight;
    };
    // The value is scaled by 255/1023 and rounded, not shifted: 940 gives 234.3 and so 234, where
    // dropping the two low bits would give 235. The pairs around a half step pin the rounding: 2
    // gives 0.499 and so 0, while 1021 gives 254.501 and so 255.
    for (const Case c : {Case{0, 0},
                         {1, 0},
                         {2, 0},
                         {3, 1},
                         {64, 16},
                         {512, 128},
                         {940, 234},
                         {1019, 254},
                         {1021, 255},
                         {1022, 255},
                         {1023, 255},
                         {341, 85},
                         {682, 170}})
        EXPECT_EQ(to_8_bit(c.ten, 10), c.eight) << c.ten;
    // Values that are 8-bit already must pass through unchanged.
    for (int v = 0; v < 256; ++v) EXPECT_EQ(to_8_bit(v, 8), v);
    // Nearest: no 10-bit value is further than half an 8-bit step from what it shows as.
    for (int v = 0; v < 1024; ++v)
        EXPECT_LE(std::abs(to_8_bit(v, 10) * 1023.0 / 255 - v), 1023.0 / 255 / 2 + 1e-9) << v;
}

} // namespace vx::net::test_resolve
