#pragma once
// Opens a screen of the real program as an engineer does, found through the program's own
// screen table: its function key when it has one, else a click on its toolbar button, placed
// where the same main window puts it on the headless platform at the same screen size.
#include "app/frmMain.h"
#include "app/program.h"
#include "app/screen_table.h"
#include "harness/e2e_session.h"
#include "headless_main.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vx::e2e {

// The centre of the main window's control (hidden sub-menu entries included) on a screen
// of that size.
inline Point control_centre(const std::string& name, int index, int width, int height) {
    HeadlessMain h(width, height, 60);
    return centre(h.main.ctl<Control>(name, index).screen_bounds());
}

// The centre of toolbar button cmd(index) on a screen of that size.
inline Point toolbar_button_centre(int index, int width, int height) {
    return control_centre("cmd", index, width, height);
}

// A rendered screen as a screenshot shows it (0x00RRGGBB).
inline Screenshot as_screenshot(const Image& screen) {
    Screenshot s;
    s.width = screen.width();
    s.height = screen.height();
    s.depth = 24;
    s.rgb.reserve(static_cast<size_t>(s.width) * s.height);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) s.rgb.push_back(to_pixel(screen.at(x, y)));
    return s;
}

// Sends the input that opens the screen from the main window (which must be alone and
// active); the caller waits for what it expects to see.
inline void open_screen(E2eSession& session, const std::string& name, int width, int height) {
    register_program();
    const ScreenRow* row = find_screen(name);
    if (!row) throw std::out_of_range("no screen named " + name);
    if (row->tag != 0) {
        std::string key = "F"; // appended: GCC 12 warns falsely on "F" + std::string at -O2
        key += std::to_string(row->tag - 111);
        session.x().key(key);
        return;
    }
    if (row->info.toolbar < 0) throw std::invalid_argument(name + " has no toolbar button");
    const Point p = toolbar_button_centre(row->info.toolbar, width, height);
    session.x().move_pointer(p.x, p.y);
    session.x().click(1);
}

// Picks an option of the sound test as an engineer does: over "Tools / Help", over "Sound",
// then a click on the option (1 tone, 2 music, 3 sound off).
inline void choose_sound_option(E2eSession& session, int option, int width, int height) {
    using namespace std::chrono_literals;
    for (const auto& [name, index] :
         std::vector<std::pair<std::string, int>>{{"cmd", 12}, {"tool", 15}}) {
        const Point p = control_centre(name, index, width, height);
        session.x().move_pointer(p.x, p.y);
        std::this_thread::sleep_for(150ms);
    }
    const Point p = control_centre("Sound", option, width, height);
    session.x().move_pointer(p.x, p.y);
    std::this_thread::sleep_for(100ms);
    session.x().click(1);
}

} // namespace vx::e2e
