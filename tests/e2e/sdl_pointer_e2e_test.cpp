// Where the SDL backend says the pointer is after the pointer has been warped (as xdotool,
// remote desktops and the program's own SetCursorPos move it) or moved, with no button press
// after it: a button's check timer asks exactly this to notice that the pointer has left.
#include "harness/e2e_session.h"

#include <gtest/gtest.h>

namespace vx::e2e::sdl_pointer {
namespace {

TEST(SdlPointer, ThePlaceFollowsEveryMoveWithoutAClick) {
    E2eSession session;
    ASSERT_EQ(session.start_display({1280, 1024, 24}), "");
    ASSERT_EQ(session.start_program({VX_SDL_PROBE}), "");
    ASSERT_TRUE(session.wait_for_output("Ready")) << session.program_stderr();
    // A press first: that alone used to refresh the place, and the moves after it did not.
    session.x().move_pointer(250, 300);
    session.x().click(1);
    struct Case {
        int x, y;
        bool warp;
    };
    for (const Case& c : {Case{68, 66, true}, Case{921, 512, true}, Case{0, 0, false},
                          Case{1279, 1023, true}, Case{640, 3, false}, Case{7, 1000, true}}) {
        if (c.warp)
            session.x().warp_pointer(c.x, c.y);
        else
            session.x().move_pointer(c.x, c.y);
        session.x().key("c");
        const std::string want = "Cursor " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n";
        EXPECT_TRUE(session.wait_for_output(want, 5s))
            << "wanted " << want << "output:\n"
            << session.program_stdout().substr(session.program_stdout().size() > 600
                                                   ? session.program_stdout().size() - 600
                                                   : 0);
    }
}

} // namespace
} // namespace vx::e2e::sdl_pointer
