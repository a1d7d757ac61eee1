// The pictures drawn at build time arrive in the program under their names, at their sizes,
// icons with their transparency.
#include "app/program.h"
#include "runtime/layout.h"

#include <gtest/gtest.h>

namespace vx::assets {
namespace {

TEST(Assets, EveryPictureIsRegisteredAtItsSize) {
    register_program();
    struct Want {
        const char* name;
        int size_x, size_y;
        bool icon;
    } wants[] = {
        {"splash", 416, 188, false}, {"tick16", 16, 16, true},          {"cross16", 16, 16, true},
        {"diamond32", 32, 32, true}, {"pointer_submenu", 32, 32, true}, {"icon16_0", 16, 16, true},
        {"icon16_1", 16, 16, true},  {"icon16_2", 16, 16, true},        {"icon32_0", 32, 32, true},
        {"icon32_1", 32, 32, true},  {"icon32_2", 32, 32, true}};
    for (const Want& w : wants) {
        const Picture* p = find_picture(w.name);
        ASSERT_NE(p, nullptr) << w.name;
        EXPECT_EQ(p->width_px(), w.size_x) << w.name;
        EXPECT_EQ(p->height_px(), w.size_y) << w.name;
        EXPECT_EQ(p->is_icon(), w.icon) << w.name;
        if (w.icon) {
            // An icon is see-through somewhere and solid somewhere.
            int opaque = 0;
            for (int y = 0; y < w.size_y; ++y)
                for (int x = 0; x < w.size_x; ++x) opaque += p->opaque_at(x, y);
            EXPECT_GT(opaque, 0) << w.name;
            EXPECT_LT(opaque, w.size_x * w.size_y) << w.name;
        }
    }
    // The splash keeps its dark blue where nothing is drawn.
    EXPECT_EQ(find_picture("splash")->image().at(2, 2), RGB(17, 5, 175));
}

} // namespace
} // namespace vx::assets
