#pragma once
// Drives the real program through X input as an engineer does, one whole round of it: every
// screen by its function key and by its toolbar button, the purity sub-menu's colours, the
// video card modes screen, the sound test, help (F1, the tools entries) and the About box,
// each left again the way a user leaves it. Where to point comes from the same main window
// on the headless platform at the same screen size.
#include "harness/e2e_session.h"
#include "runtime/geometry.h"

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vx::e2e::soak {

// One thing done in a round: its name, and the work, which returns why it failed ("" when
// it did not).
struct Step {
    std::string name;
    std::function<std::string()> run;
};

class ProgramDriver {
public:
    // quiet(name) is called whenever a screen is up and nothing is going on: the time the
    // soak measures what the program costs at rest.
    ProgramDriver(E2eSession& session, int width, int height,
                  std::function<void(const std::string&)> quiet);

    // Once the main window is alone and at rest: its look, to know it again.
    void remember_main();
    // The steps of one round, starting and ending on the main window at rest.
    std::vector<Step> round();
    // End Program, then YES on the exit panel.
    std::string end_program();

private:
    std::string open_screen_and_back(const std::string& name, bool by_key);
    std::string purity_colour_and_back(int index);
    std::string modes_screen_and_back();
    std::string sound_test();
    std::string help_and_back(const std::string& how);
    std::string about_box_and_back();

    void point_at(Point p, std::chrono::milliseconds settle = std::chrono::milliseconds(150));
    void click_at(Point p);
    // Hovers a button that opens no sub-menu, then rests the pointer on the background.
    void tidy();
    bool main_shown(); // the toolbar as remembered
    std::string wait_main_gone(const std::string& what);
    std::string wait_main_back(const std::string& what);
    void open_tools_entry(int index);

    E2eSession& session_;
    int width_, height_;
    std::function<void(const std::string&)> quiet_;
    Rect toolbar_;
    Screenshot main_look_;
    Point modes_cancel_, rest_, tools_, purity_, exit_button_, yes_;
    std::vector<Point> buttons_, colours_;
    std::map<int, Point> tool_entries_, sound_options_; // by index
};

} // namespace vx::e2e::soak
