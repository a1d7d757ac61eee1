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
#include "runtime/application.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

using namespace vx;

namespace {

constexpr int kLargest = 16384; // pixels a side

struct Options {
    std::string screen;
    int width = 0, height = 0, depth = 32;
    std::string out;
    bool panel = false;
    std::vector<std::pair<char, std::string>> actions; // 'c' click, 'k' key
};

[[noreturn]] void usage_error(const std::string& why) {
    throw std::invalid_argument(why);
}

int number(const std::string& s, const char* what) {
    size_t used = 0;
    int n = 0;
    try {
        n = std::stoi(s, &used);
    } catch (const std::exception&) {
        usage_error(std::string(what) + " is not a number: " + s);
    }
    if (used != s.size()) usage_error(std::string(what) + " is not a number: " + s);
    return n;
}

Options parse(int argc, char** argv) {
    if (argc < 4)
        usage_error("usage: vexilune-render SCREEN WIDTHxHEIGHT OUT.png [--panel] [--depth BITS] "
                    "[--click CONTROL[(INDEX)]]... [--key KEY]...");
    Options o;
    o.screen = argv[1];
    const std::string size = argv[2];
    const auto x = size.find('x');
    if (x == std::string::npos) usage_error("the size must be WIDTHxHEIGHT: " + size);
    o.width = number(size.substr(0, x), "the width");
    o.height = number(size.substr(x + 1), "the height");
    if (o.width < 1 || o.height < 1 || o.width > kLargest || o.height > kLargest)
        usage_error("the size must be 1 to " + std::to_string(kLargest) +
                    " pixels a side: " + size);
    o.out = argv[3];
    for (int i = 4; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&] {
            if (i + 1 >= argc) usage_error(a + " needs a value");
            return std::string(argv[++i]);
        };
        if (a == "--panel")
            o.panel = true;
        else if (a == "--depth")
            o.depth = number(value(), "the depth");
        else if (a == "--click")
            o.actions.emplace_back('c', value());
        else if (a == "--key")
            o.actions.emplace_back('k', value());
        else
            usage_error("unknown option " + a);
    }
    if (o.depth != 8 && o.depth != 16 && o.depth != 24 && o.depth != 32)
        usage_error("the depth must be 8, 16, 24 or 32");
    return o;
}

int key_code(const std::string& name) {
    static const std::map<std::string, int> names = {
        {"Shift", key::Shift}, {"Escape", key::Escape}, {"Space", key::Space}};
    if (auto it = names.find(name); it != names.end()) return it->second;
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F' &&
        std::all_of(name.begin() + 1, name.end(), ::isdigit)) {
        const int n = std::stoi(name.substr(1));
        if (n >= 1 && n <= 12) return key::F1 - 1 + n;
    }
    usage_error("unknown key " + name);
}

const ScreenRow* find_by_name_or_caption(const std::string& name) {
    if (const ScreenRow* row = find_screen_by_name_or_caption(name)) return row;
    usage_error("no screen is called " + name);
}

void click(HeadlessPlatform& platform, Application& app, const std::string& spec) {
    Form* form = app.ActiveForm();
    std::string name = spec;
    int index = -1;
    if (const auto open = spec.find('('); open != std::string::npos && spec.back() == ')') {
        name = spec.substr(0, open);
        index = number(spec.substr(open + 1, spec.size() - open - 2), "the control index");
    }
    Control* c = form ? form->find_control(name, index) : nullptr;
    if (!c) usage_error("the screen has no control " + spec);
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
        const Options o = parse(argc, argv);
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
        for (const auto& [kind, value] : o.actions) {
            if (kind == 'c') {
                click(platform, app, value);
            } else {
                const int code = key_code(value);
                platform.key(code, code == key::Shift ? shiftmask::Shift : 0);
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
