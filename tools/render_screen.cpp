// Renders a screen of the program on the headless platform into a PNG, to look at a
// pattern at any screen size without a display:
//   vx_render SCREEN WIDTHxHEIGHT OUT.png [KEY...]
// SCREEN is "main", a screen's name ("frmGeometry"), opened as its toolbar button opens
// it, or a function key ("F2" ...) pressed on the main window; further KEY arguments are
// pressed afterwards ("Shift", "Escape", "F3", ...).
#include "app/frmMain.h"
#include "app/program.h"
#include "app/screen_table.h"
#include "gen_assets/assets.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

using namespace vx;

namespace {
int key_code(const std::string& name) {
    static const std::map<std::string, int> names = {
        {"Shift", key::Shift}, {"Escape", key::Escape}, {"Space", key::Space}};
    if (auto it = names.find(name); it != names.end()) return it->second;
    if (name.size() >= 2 && name[0] == 'F') return key::F1 - 1 + std::stoi(name.substr(1));
    throw std::invalid_argument("unknown key " + name);
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: vx_render SCREEN WIDTHxHEIGHT OUT.png [KEY...]\n");
        return 2;
    }
    try {
        int w = 0, h = 0;
        if (std::sscanf(argv[2], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0)
            throw std::invalid_argument("size must be WIDTHxHEIGHT");
        register_program();
        HeadlessPlatform platform({w, h, 32, 60});
        Application app(platform);
        app.form<frmMain>().Show();
        app.run_for(0);
        std::vector<std::string> keys;
        const std::string screen = argv[1];
        if (const ScreenRow* row = find_screen(screen))
            open_screen(app, *row);
        else if (screen != "main")
            keys.push_back(screen);
        for (int i = 4; i < argc; ++i) keys.push_back(argv[i]);
        for (const std::string& k : keys) {
            const int code = key_code(k);
            platform.key(code, code == key::Shift ? shiftmask::Shift : 0);
            app.run_for(0);
        }
        app.run_for(50);
        std::vector<uint8_t> png = gen::encode_png(platform.screen(), {});
        std::ofstream(argv[3], std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vx_render: %s\n", e.what());
        return 1;
    }
    return 0;
}
