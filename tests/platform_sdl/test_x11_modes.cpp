// SDL's sorted mode list put back into the X server's own order.
#include "platform/sdl/x11_modes.h"

#include <gtest/gtest.h>

namespace vx::x11::x11_modes {
namespace {

using Modes = std::vector<DisplayMode>;

// The server's list decides only the order; the modes themselves are SDL's. Each result holds the
// SDL entries once each, with SDL's own depth and rate, even where the server states a rate that
// is one off.
TEST(ServerOrder, SdlModesFollowTheServersList) {
    struct Case {
        const char* name;
        Modes sdl;
        Modes server; // bits per pixel unknown to the server: 0
        Modes expected;
    };
    // In the third case the server asks for 59 first. SDL's 60 stands earlier in its list and is
    // near enough to match, but taking it would leave the order wrong, so an exact rate has to
    // win. In the case of the mode named twice, the first mention uses up SDL's only entry and the
    // second adds nothing.
    const Case cases[] = {
        {"preferred first",
         {{1920, 1080, 32, 60}, {1280, 1024, 32, 75}, {1280, 1024, 32, 60}, {1024, 768, 32, 60}},
         {{1280, 1024, 0, 60}, {1920, 1080, 0, 60}, {1024, 768, 0, 60}, {1280, 1024, 0, 75}},
         {{1280, 1024, 32, 60}, {1920, 1080, 32, 60}, {1024, 768, 32, 60}, {1280, 1024, 32, 75}}},
        {"rate rounded the other way",
         {{1920, 1080, 32, 59}, {1024, 768, 32, 60}},
         {{1024, 768, 0, 60}, {1920, 1080, 0, 60}},
         {{1024, 768, 32, 60}, {1920, 1080, 32, 59}}},
        {"exact rate before a near one",
         {{1920, 1080, 32, 60}, {1920, 1080, 32, 59}},
         {{1920, 1080, 0, 59}, {1920, 1080, 0, 60}},
         {{1920, 1080, 32, 59}, {1920, 1080, 32, 60}}},
        {"modes the server does not name stay, in their order",
         {{1920, 1080, 32, 60}, {800, 600, 32, 60}, {640, 480, 32, 60}},
         {{640, 480, 0, 60}},
         {{640, 480, 32, 60}, {1920, 1080, 32, 60}, {800, 600, 32, 60}}},
        {"server names a mode twice",
         {{640, 480, 32, 60}},
         {{640, 480, 0, 60}, {640, 480, 0, 60}},
         {{640, 480, 32, 60}}},
        {"nothing from the server", {{640, 480, 32, 0}}, {}, {{640, 480, 32, 0}}},
    };
    // The comparison covers whole lists, so a lost or doubled mode fails as well as a misplaced
    // one.
    for (const Case& c : cases) EXPECT_EQ(order_like(c.sdl, c.server), c.expected) << c.name;
}

} // namespace
} // namespace vx::x11::x11_modes
