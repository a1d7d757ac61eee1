// Renders any screen of the program with its own drawing code on the headless platform and
// writes exactly the pixels it shows to an 8-bit RGB PNG:
//   vexilune-render SCREEN WIDTHxHEIGHT OUT.png [--panel] [--depth BITS]
//                   [--click CONTROL[(INDEX)]]... [--key KEY]...
// SCREEN is a screen's name ("frmGeometry"), its toolbar caption ("Geometry"), or "main".
// The screen opens as its toolbar button or function key opens it; the clicks and keys
// follow in order (--click "optColour(1)" picks the second colour); the options panel is
// then hidden as Shift hides it, unless --panel keeps it.
#include "app/PatternScreen.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/screen_table.h"
#include "gen_assets/assets.h"
#include "platform/headless/headless_platform.h"
#include "render_options.h"
#include "runtime/application.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

using namespace vx;

namespace {

[[noreturn]] void usage_error(const std::string& why) {
    throw std::invalid_argument(why);
}

const ScreenRow* find_by_name_or_caption(const std::string& name) {
    if (const ScreenRow* row = find_screen_by_name_or_caption(name)) return row;
    usage_error("no screen is called " + name);
}

void click(HeadlessPlatform& platform, Application& app, const render::Action& a) {
    Form* form = app.ActiveForm();
    Control* c = form ? form->find_control(a.control, a.index) : nullptr;
    if (!c)
        usage_error("the screen has no control " + a.control +
                    (a.index >= 0 ? "(" + std::to_string(a.index) + ")" : ""));
    const Rect r = c->screen_bounds();
    platform.click(r.x + r.width / 2, r.y + r.height / 2);
    app.run_for(0);
}

// Written beside the target and renamed over it, so a failure leaves no half-written file.
void write_atomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string temp = path + ".part" + std::to_string(getpid());
    {
        std::ofstream f(temp, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
        f.close();
        if (!f) {
            std::filesystem::remove(temp);
            throw std::runtime_error("cannot write " + path);
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp);
        throw std::runtime_error("cannot write " + path + ": " + ec.message());
    }
}

} // namespace

int main(int argc, char** argv) {
    try {
        const render::Options o = render::parse_options(argc, argv);
        register_program();
        HeadlessPlatform platform({o.width, o.height, o.depth, 60});
        Application app(platform);
        ShowMain(app);
        app.run_for(0);
        if (o.screen != "main") {
            const ScreenRow* row = find_by_name_or_caption(o.screen);
            open_screen(app, *row);
            app.run_for(0);
            if (!row->loaded(app)) throw std::runtime_error(o.screen + " did not open");
        }
        for (const render::Action& a : o.actions) {
            if (a.kind == render::Action::Kind::Click) {
                click(platform, app, a);
            } else {
                platform.key(a.key, a.key == key::Shift ? shiftmask::Shift : 0);
                app.run_for(0);
            }
        }
        if (!o.panel)
            if (auto* screen = dynamic_cast<PatternScreen*>(app.ActiveForm()))
                if (Control* panel = screen->panel(); panel && panel->Visible()) {
                    platform.key(key::Shift, shiftmask::Shift);
                    app.run_for(0);
                }
        write_atomically(o.out, gen::encode_png_rgb(platform.screen()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vexilune-render: %s\n", e.what());
        return 2;
    }
    return 0;
}
