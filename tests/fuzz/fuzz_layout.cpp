// A window layout read, loaded onto a form with the program's controls and shown: every
// value a layout can hold reaches the control that keeps it and the drawing that uses it.
// A layout the reader refuses must be refused with a LayoutError, nothing else.
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"
#include "runtime/controls/standard_controls.h"
#include "runtime/form.h"
#include "runtime/layout.h"
#include "widgets/widgets.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr const char* kName = "frmFuzz";

class FuzzForm : public vx::Form {
public:
    explicit FuzzForm(vx::Application& app) : Form(app, kName) {}
};

// Stand-ins for the pictures the program's layouts name, so that a layout that names one
// gets past it: small ones, some with a mask and a hotspot as icons and pointers have.
void register_stand_in_pictures() {
    const char* names[] = {"tick16",   "icon16_0",  "icon16_1",        "icon16_2",       "icon32_0",
                           "icon32_1", "icon32_2",  "cross16",         "diamond32",      "sound32",
                           "splash",   "testchart", "pointer_submenu", "pointer_uparrow"};
    int n = 0;
    for (const char* name : names) {
        const int side = 4 + 3 * (n % 5);
        vx::Image image(side, side + n % 3);
        image.fill(0x00102030u * static_cast<uint32_t>(n + 1));
        std::vector<uint8_t> mask(static_cast<size_t>(image.width()) * image.height(),
                                  static_cast<uint8_t>(n % 2));
        vx::Picture p(std::move(image), n % 3 ? mask : std::vector<uint8_t>{}, n % 2 == 1);
        p.set_hotspot({n % 4, n % 3});
        vx::register_picture(name, std::move(p));
        ++n;
    }
}

struct World {
    vx::HeadlessPlatform platform{{320, 240, 32, 60}};
    vx::Application app{platform};
};

World& world() {
    static World* w = [] {
        vx::register_standard_controls();
        vx::register_widgets();
        register_stand_in_pictures();
        // The program's shared styles, which its layouts name.
        std::ifstream styles(VX_STYLES_LAYOUT);
        std::stringstream text;
        text << styles.rdbuf();
        vx::register_layout("styles", text.str());
        return new World;
    }();
    return *w;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = world();
    try {
        vx::register_layout(kName, std::string_view(reinterpret_cast<const char*>(data), size));
        FuzzForm& form = w.app.form<FuzzForm>();
        form.Show();
        w.app.run_for(20);
        w.app.unload(form);
        w.app.run_for(0);
    } catch (const vx::LayoutError&) {
        // Refused with its file and line: what a damaged layout gets.
    }
    return 0;
}
