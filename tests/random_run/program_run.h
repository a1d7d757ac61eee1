#pragma once
// The program as a user meets it on the headless platform, driven one step at a time: its
// real start-up, the step, then the checks that must hold after any step. When the program
// ends, the next step starts it again, with the desktop a little different each time.
#include "tests/app/test_main_fixture.h"
#include "tests/random_run/random_steps.h"

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx::random_run {

// The display modes a run moves between: odd sizes and every depth among them.
inline constexpr std::array<DisplayMode, 6> kModes = {{
    {1024, 768, 32, 60},
    {800, 600, 16, 75},
    {801, 601, 32, 0},
    {640, 480, 8, 60},
    {1366, 768, 24, 60},
    {320, 240, 32, 60},
}};

// What a run has reached, each thing with the number of steps after which it showed.
struct Coverage {
    std::map<std::string, int> screens;   // the screen table's forms, by name
    std::map<std::string, int> sub_menus; // the main window's pop-up frames and exit panel
    std::map<std::string, int> boxes;     // message boxes, by title
    int starts = 0;
    int ends = 0;
    int steps = 0;

    void add(const Coverage& o);
    // Every screen of the table and every sub-menu that was never reached.
    std::vector<std::string> missing() const;
    std::string summary() const;
};

class ProgramRun {
public:
    ProgramRun();
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Performs the step and checks; returns what broke, empty when everything holds. A step
    // that finds the program not running starts it instead (see start).
    std::string step(const Step& s);

    // The running program, for choosing the next step; null between two runs.
    const test::MainWindowFixture* program() const { return program_.get(); }
    bool minimised() const;
    bool running() const { return program_ != nullptr; }
    int mode_index() const { return mode_; }
    const Coverage& coverage() const { return coverage_; }
    // One line on what the program shows: the forms shown bottom to top with their states,
    // the active one, the full-screen window's state.
    std::string describe() const;

private:
    void start(const Step& s);
    void perform(const Step& s);
    void pointer(const Step& s);
    int answer(const MessageBoxSpec& spec);
    std::string check(bool screen_before, const Step& s);
    std::string check_ended();
    void count_reached();
    bool screen_shown() const;

    std::unique_ptr<test::MainWindowFixture> program_;
    std::filesystem::path folder_; // the program's folder, with its sounds
    int mode_ = 0;
    int answer_ = 0;     // the step's answer to its next message box
    std::string broken_; // what a message box found wrong
    Coverage coverage_;
};

} // namespace vx::random_run
