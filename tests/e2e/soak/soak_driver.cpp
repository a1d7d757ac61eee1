/*
 * Drives the real program through its screens by pointer and keyboard, judging mostly by
 * screenshots of the toolbar whether a screen has come or gone. The constructor takes the places
 * to click from headless renderings, so width and height must be those of the display.
 * remember_main() must run while the main window stands alone, before any step or end_program(),
 * because both compare against the picture it keeps. round() hands out the steps as closures, and
 * each answers with an empty string or a sentence saying what failed.
 */
#include "soak/soak_driver.h"

#include "app/frmMain.h"
#include "app/screen_table.h"
#include "harness/poll.h"
#include "main_window_helpers.h"
#include "modes_reference.h"

#include <thread>

namespace vx::e2e::soak {

namespace {

using namespace std::chrono_literals;

constexpr int kToolbarButtons = 12; // cmd(0) to cmd(11): what a round may leave hovered
constexpr int kPurityColours = 8;
constexpr int kHelpEntry = 12, kTutorialEntry = 0, kVideoCardEntry = 8, kAboutEntry = 14,
              kSoundEntry = 15;
constexpr int kTone = 1, kMusic = 2, kSoundOff = 3;
constexpr const char* kAboutName = "About Vexilune";

} // namespace

ProgramDriver::ProgramDriver(E2eSession& session, int width, int height,
                             std::function<void(const std::string&)> quiet)
    : session_(session), width_(width), height_(height), quiet_(std::move(quiet)),
      modes_cancel_(render_modes_reference(width, height).cancel) {
    HeadlessMain h(width, height); // one application at a time: after the modes screen's
    auto at = [&](const char* name, int index = -1) {
        return centre(h.main.ctl<Control>(name, index).screen_bounds());
    };
    toolbar_ = h.main.ctl<Control>("frToolbar").screen_bounds();
    for (int i = 0; i < kToolbarButtons; ++i) buttons_.push_back(at("cmd", i));
    for (int i = 0; i < kPurityColours; ++i) colours_.push_back(at("col", i));
    for (int i : {kTutorialEntry, kVideoCardEntry, kHelpEntry, kAboutEntry, kSoundEntry})
        tool_entries_[i] = at("tool", i);
    for (int i : {kTone, kMusic, kSoundOff}) sound_options_[i] = at("Sound", i);
    purity_ = at("cmd", frmMain::kPurityButton);
    tools_ = at("cmd", frmMain::kToolsButton);
    exit_button_ = at("cmdExit");
    // The panel's YES, where the panel stands once End Program has been pressed.
    h.platform.move_mouse(exit_button_.x, exit_button_.y);
    // Pressed last among the controls: the press changes the headless window, and the places above
    // must be those from before the panel is up.
    h.platform.click(exit_button_.x, exit_button_.y);
    h.app.run_for(0);
    yes_ = at("lblYES");
    // Left of the toolbar, below the top sub-menus: the main window's plain background.
    rest_ = {toolbar_.x / 2, height / 2};
}

void ProgramDriver::point_at(Point p, std::chrono::milliseconds settle) {
    session_.x().move_pointer(p.x, p.y);
    std::this_thread::sleep_for(settle);
}

void ProgramDriver::click_at(Point p) {
    point_at(p, 100ms);
    session_.x().click(1);
}

// Going by way of cmd(0) makes the last button passed the same whatever was hovered before, so the
// resting look can be compared with the remembered one.
void ProgramDriver::tidy() {
    point_at(buttons_[0]);
    point_at(rest_, 300ms);
}

void ProgramDriver::remember_main() {
    tidy();
    main_look_ = session_.x().screenshot();
}

// Compares the toolbar area alone, so changes elsewhere in the window do not count, while a single
// differing pixel there does. The size check comes first because the loops index the screenshot by
// the toolbar's place.
bool ProgramDriver::main_shown() {
    const Screenshot s = session_.x().screenshot();
    if (s.width != width_ || s.height != height_) return false; // between two windows
    for (int y = toolbar_.y; y < toolbar_.bottom(); ++y)
        for (int x = toolbar_.x; x < toolbar_.right(); ++x)
            if (s.at(x, y) != main_look_.at(x, y)) return false;
    return true;
}

// Any change in the toolbar area counts as the screen having opened, so a caller that clicked a
// toolbar button should take the pointer off it first.
std::string ProgramDriver::wait_main_gone(const std::string& what) {
    return poll_until(10s, [&] { return !main_shown(); }) ? "" : what + " did not open";
}

// Gives up after about 13 s: 3 s with the pointer where it is, then 10 s more once tidy() has
// moved it to rest.
std::string ProgramDriver::wait_main_back(const std::string& what) {
    // The pointer may have been left on a button: the look compared is the one at rest.
    if (poll_until(3s, [&] { return main_shown(); })) return "";
    tidy();
    return poll_until(10s, [&] { return main_shown(); })
               ? ""
               : "the main window did not come back from " + what;
}

// Hovering over the tools button brings up the sub-menu, and the 200 ms let it appear before the
// click. The index must be one of the entries the constructor stored.
void ProgramDriver::open_tools_entry(int index) {
    point_at(tools_, 200ms);
    click_at(tool_entries_.at(index));
}

// By key the row needs a non-zero tag, by button a toolbar index from 0 to 11; round() checks for
// the tag or the index before making the step. A tag of 113 gives 113 - 111 = 2, so F2.
std::string ProgramDriver::open_screen_and_back(const std::string& name, bool by_key) {
    const ScreenRow& row = require_screen(name);
    if (by_key) {
        std::string key = "F"; // appended: GCC 12 warns falsely on "F" + std::string at -O2
        key += std::to_string(row.tag - 111);
        session_.x().key(key);
    } else {
        click_at(buttons_[static_cast<size_t>(row.info.toolbar)]);
        // Off the button, or its hovered look could pass for the screen having opened.
        point_at(rest_);
    }
    if (auto err = wait_main_gone(name); !err.empty()) return err;
    // Called while the screen is still up, and on the key path only, so a screen reachable both
    // ways gets it once a round.
    if (by_key) quiet_(name);
    session_.x().key("Escape");
    return wait_main_back(name);
}

std::string ProgramDriver::purity_colour_and_back(int index) {
    point_at(purity_, 200ms);
    click_at(colours_[static_cast<size_t>(index)]);
    const std::string what = "purity colour " + std::to_string(index);
    if (auto err = wait_main_gone(what); !err.empty()) return err;
    std::this_thread::sleep_for(300ms);
    session_.x().key("Escape");
    return wait_main_back(what);
}

std::string ProgramDriver::modes_screen_and_back() {
    open_tools_entry(kVideoCardEntry);
    point_at(rest_);
    if (auto err = wait_main_gone("the video card modes screen"); !err.empty()) return err;
    quiet_("modes");
    click_at(modes_cancel_);
    return wait_main_back("the video card modes screen");
}

// The main window stays up throughout, so success is the toolbar looking as remembered after
// tidy(). Sound off comes last so that the music does not play on into the next step.
std::string ProgramDriver::sound_test() {
    for (const int option : {kTone, kMusic, kSoundOff}) {
        point_at(tools_);
        point_at(tool_entries_.at(kSoundEntry));
        click_at(sound_options_.at(option));
        // The loading pause, then the sound playing a while.
        std::this_thread::sleep_for(option == kSoundOff ? 300ms : 3s);
    }
    tidy();
    return main_shown() ? "" : "the sound sub-menu did not close";
}

std::string ProgramDriver::help_and_back(const std::string& how) {
    if (how == "F1") {
        session_.x().key("F1");
    } else {
        open_tools_entry(how == "tutorial" ? kTutorialEntry : kHelpEntry);
        point_at(rest_);
    }
    // Waits for a second window instead of a changed toolbar, since the viewer can stand beside
    // the main window.
    if (!wait_other_window(session_, width_, height_, true, 15s)) return "no help from " + how;
    std::this_thread::sleep_for(500ms);
    quiet_("help (" + how + ")");
    // A click on the main window beside the viewer closes it.
    if (!main_window_alone(session_, width_, height_)) return "help from " + how + " stayed";
    tidy();
    return wait_main_back("help");
}

std::string ProgramDriver::about_box_and_back() {
    open_tools_entry(kAboutEntry);
    point_at(rest_);
    std::optional<std::pair<XWindow, Point>> found;
    // The lambda stores each answer in found, so the last one outlives the poll and an empty one
    // means the time ran out.
    poll_until(10s, [&] { return (found = client_named(session_.x(), kAboutName)).has_value(); });
    if (!found) return "no About box";
    const Point box = found->second;
    // The credits roll a while; then OK (4800, 2820 twips into the box, 1815 x 319).
    std::this_thread::sleep_for(2s);
    // At 15 twips to the pixel the button starts at 320, 188 and is 121 x 21, which puts its
    // middle at about 380, 198.
    click_at({box.x + 380, box.y + 198});
    const bool closed = poll_until(5s, [&] { return !client_named(session_.x(), kAboutName); });
    if (!closed) return "OK did not close the About box";
    return wait_main_back("the About box");
}

// Only builds the list; nothing runs until a step is called. The closures hold this, so the driver
// must outlive them. A screen with both a key and a button yields two steps, one with neither
// yields none.
std::vector<Step> ProgramDriver::round() {
    std::vector<Step> steps;
    steps.push_back({"main window", [this] {
                         quiet_("main window");
                         return std::string();
                     }});
    for (const ScreenRow& row : screen_rows()) {
        if (row.tag != 0)
            steps.push_back({row.name + " (key)",
                             [this, name = row.name] { return open_screen_and_back(name, true); }});
        if (row.info.toolbar >= 0)
            steps.push_back({row.name + " (button)", [this, name = row.name] {
                                 return open_screen_and_back(name, false);
                             }});
    }
    for (int i = 0; i < kPurityColours; ++i)
        steps.push_back({"purity colour " + std::to_string(i),
                         [this, i] { return purity_colour_and_back(i); }});
    steps.push_back({"video card modes", [this] { return modes_screen_and_back(); }});
    steps.push_back({"sound test", [this] { return sound_test(); }});
    for (const char* how : {"F1", "help entry", "tutorial"})
        steps.push_back(
            {std::string("help (") + how + ")", [this, how] { return help_and_back(how); }});
    steps.push_back({"About box", [this] { return about_box_and_back(); }});
    return steps;
}

// Watches one pixel, the middle of YES, for a change from the remembered look. It returns right
// after the click without waiting for the program to end.
std::string ProgramDriver::end_program() {
    click_at(exit_button_);
    const uint32_t before = main_look_.at(yes_.x, yes_.y);
    if (!poll_until(5s, [&] { return session_.x().pixel(yes_.x, yes_.y) != before; }))
        return "no exit panel";
    std::this_thread::sleep_for(300ms);
    click_at(yes_);
    return "";
}

} // namespace vx::e2e::soak
