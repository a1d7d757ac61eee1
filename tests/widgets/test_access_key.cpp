// The access key a caption's "&" marks.
#include "widgets/modUserControlHelper.h"

#include <gtest/gtest.h>

namespace vx::access_key {
namespace {

TEST(GetAccessKey, FollowsTheFirstSingleAmpersand) {
    struct Case {
        const char* text;
        const char* key;
    };
    const Case cases[] = {
        {"", ""},
        {"Exit", ""},
        {"&Exit", "E"},
        {" E&xit ", "x"},
        {"&a&b", "a"},        // two single ampersands: the first wins
        {"Save&", ""},        // nothing follows the only "&"
        {"R&&D", ""},         // a shown ampersand
        {"&Red && Blue", ""}, // "&&" anywhere means no key, even beside a single "&"
        {"&&&x", ""},
        {"&&", ""},
        {"&", ""},
        {"a& b", " "}, // whatever follows counts, a blank too
    };
    for (const Case& c : cases) EXPECT_EQ(GetAccessKey(c.text), c.key) << '"' << c.text << '"';
}

} // namespace
} // namespace vx::access_key
