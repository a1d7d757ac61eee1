// Built-in pictures are decoded when first asked for, once, and every copy of a picture
// shares its pixels: the program starts without decoding what its first screens never show,
// and a form whose Picture is the two-megabyte test chart costs no second chart.
#include "runtime/layout.h"
#include "runtime/pixel_memory.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vx::picture_sources {
namespace {

TEST(PictureSources, DecodedOnceWhenFirstAskedForAndSharedByCopies) {
    int decoded = 0;
    register_picture_source("test-lazy", [&decoded] {
        ++decoded;
        return Picture(Image(300, 200, RGB(10, 20, 30)));
    });
    EXPECT_EQ(decoded, 0) << "decoded before anybody asked";
    const Picture* first = find_picture("test-lazy");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(decoded, 1);
    EXPECT_EQ(first->image(), Image(300, 200, RGB(10, 20, 30)));
    EXPECT_EQ(find_picture("test-lazy"), first);
    EXPECT_EQ(decoded, 1) << "decoded again";

    const size_t before = pixel_bytes_in_use();
    const Picture copy = *first;
    EXPECT_EQ(pixel_bytes_in_use(), before) << "a copy took pixels of its own";
    EXPECT_EQ(copy.image(), first->image());
}

// A source that fails says so each time it is asked, instead of leaving an empty picture
// behind that looks decoded.
TEST(PictureSources, ASourceThatFailsFailsEveryTime) {
    int tries = 0;
    register_picture_source("test-broken", [&tries]() -> Picture {
        ++tries;
        throw std::runtime_error("test-broken: not a PNG picture");
    });
    EXPECT_THROW(find_picture("test-broken"), std::runtime_error);
    EXPECT_THROW(find_picture("test-broken"), std::runtime_error);
    EXPECT_EQ(tries, 2);
    register_picture("test-broken", Picture()); // the source refers to this test's counter
    EXPECT_EQ(find_picture("test-no-such-picture"), nullptr);
}

} // namespace
} // namespace vx::picture_sources
