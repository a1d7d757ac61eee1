/*
 * Drives the program on a headless platform one step at a time and checks after each step that
 * what is shown hangs together. A step starts the program if none is running and is otherwise
 * performed on it; then the reached screens are noted, and the program is either checked as
 * running or, if it has ended, checked once more and dropped. An empty result means the step held,
 * other text begins with the kind of failure and a colon. Message boxes are answered in the middle
 * of a step, so complaints about them wait in broken_ for the check that follows. mode_ has to
 * follow the platform's display mode, because pointer targets and the full-screen check are worked
 * out from it.
 */
#include "tests/random_run/program_run.h"

#include "app/screen_table.h"
#include "tests/support/wav_writer.h"

#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <utility>

namespace vx::random_run {

namespace {

// The main window's frames that pop up: the three sub-menus and the exit confirmation.
const std::array<std::pair<const char*, Control& (*)(frmMain&)>, 4> kSubMenus = {{
    {"frColour", [](frmMain& m) -> Control& { return m.frColour; }},
    {"frHelp", [](frmMain& m) -> Control& { return m.frHelp; }},
    {"frSound", [](frmMain& m) -> Control& { return m.frSound; }},
    {"frExit", [](frmMain& m) -> Control& { return m.frExit; }},
}};

// Size first, then position: a rectangle at 0, 0 of 800 by 600 gives "800x600+0+0".
std::string rect_text(Rect r) {
    std::ostringstream out;
    out << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
    return out.str();
}

// The character a key types, as the desktop gives it with the key.
int typed(int code, int shift) {
    // Letter keys come as capital codes, so without Shift 65 ('A') becomes 97 ('a').
    if (code >= 'A' && code <= 'Z') return (shift & shiftmask::Shift) ? code : code + ('a' - 'A');
    if (code == key::Space || code == key::Return || code == key::Escape || code == key::Tab)
        return code;
    // Other keys, arrows for instance, type no character.
    return 0;
}

// The main window does not count as a screen here, whether or not the table has a row for it.
bool is_screen(const Form& f) {
    return f.Name() != "frmMain" && find_screen(f.Name()) != nullptr;
}

} // namespace

void Coverage::add(const Coverage& o) {
    // The first step anything was reached at, over every run.
    for (const auto& [k, v] : o.screens)
        screens[k] = screens.count(k) ? std::min(screens[k], v) : v;
    for (const auto& [k, v] : o.sub_menus)
        sub_menus[k] = sub_menus.count(k) ? std::min(sub_menus[k], v) : v;
    // Box counts add up, while for the step numbers above the smaller one wins: first steps 40 and
    // 25 merge to 25, box counts 3 and 2 to 5.
    for (const auto& [k, v] : o.boxes) boxes[k] += v;
    starts += o.starts;
    ends += o.ends;
    steps += o.steps;
}

// Lists the names from the screen table and from kSubMenus that were not reached. Message boxes
// have no such table, so they cannot be missed here.
std::vector<std::string> Coverage::missing() const {
    std::vector<std::string> out;
    for (const ScreenRow& row : screen_rows())
        if (!screens.count(row.name)) out.push_back(row.name);
    for (const auto& [name, of] : kSubMenus)
        if (!sub_menus.count(name)) out.push_back(name);
    return out;
}

std::string Coverage::summary() const {
    std::ostringstream out;
    out << steps << " steps, " << starts << " starts, " << ends << " ends\n";
    auto list = [&](const char* what, const std::map<std::string, int>& m) {
        out << what << " (" << m.size() << "):";
        for (const auto& [k, v] : m) out << " " << k << " " << v << ";";
        out << "\n";
    };
    list("screens shown, first at step", screens);
    list("sub-menus shown, first at step", sub_menus);
    list("message boxes answered", boxes);
    return out.str();
}

// The process id in the folder name keeps runs in processes alive at the same time from sharing,
// and removing, each other's files.
ProgramRun::ProgramRun()
    : folder_(std::filesystem::temp_directory_path() /
              ("vx-random-run-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(folder_);
    test::write_wav(folder_ / "tone.wav", std::vector<int16_t>(882, 3000));
    test::write_wav(folder_ / "music.wav", std::vector<int16_t>(1764, -3000));
}

ProgramRun::~ProgramRun() {
    // The program goes before its folder, so that nothing in it still uses the sound files. An
    // error while removing them is dropped, since a destructor must not throw.
    program_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// Also false when no program is running or it has no main window.
bool ProgramRun::minimised() const {
    if (!program_) return false;
    const HeadlessPlatform::Window* w = program_->platform.window(program_->platform.main_window());
    return w && w->state == WindowState::Minimized;
}

// Each start finds the desktop a little different: in another mode, with or without the
// sounds, its settings tools and a sound device, or with another copy already running. The
// starting step says which, so that the steps from a start on replay alike without the ones
// before.
void ProgramRun::start(const Step& s) {
    ++coverage_.starts;
    // One number picks both variant and mode: 9 gives variant 1 (9 % 4) and mode index 2 (9 / 4),
    // the latter taken modulo the number of modes. Unsigned, so that a negative answer cannot give
    // a negative index.
    const auto choice = static_cast<unsigned>(s.answer);
    const unsigned variant = choice % 4;
    mode_ = static_cast<int>(choice / 4 % kModes.size());
    program_ = std::make_unique<test::MainWindowFixture>(kModes[static_cast<size_t>(mode_)]);
    HeadlessPlatform& p = program_->platform;
    p.set_modes({kModes.begin(), kModes.end()});
    // Set before the program starts, so that a box opened during start-up is answered too.
    p.on_message_box = [this](const MessageBoxSpec& spec) { return answer(spec); };
    switch (variant) {
    case 0:
        p.set_program_folder(folder_.string());
        p.installed_programs = {"gnome-control-center", "xdg-open", "hardinfo"};
        break;
    case 1:
        p.audio_device = false;
        // Only two modes are offered here, while the desktop may stand in another one chosen
        // above.
        p.set_modes({kModes[0], kModes[1]});
        break;
    case 2:
        p.set_program_folder(folder_.string());
        p.installed_programs = {"gnome-control-center", "xdg-open"};
        // This tool is installed but fails to launch, a different case from hardinfo, which is not
        // installed in this variant.
        p.failing_launches = {"gnome-control-center"};
        break;
    default:
        p.set_other_instance_running(true);
        break;
    }
    program_->start();
}

std::string ProgramRun::step(const Step& s) {
    // Counted before the step is performed, so the first step of a run is number 1 in the
    // coverage, not 0.
    ++coverage_.steps;
    // The box answers within a step start from the step's own number, so they do not depend on how
    // many boxes earlier steps opened.
    answer_ = s.answer;
    bool screen_before = false;
    if (program_) {
        // Has to be read before the step is performed: check compares it with what is shown
        // afterwards to notice that a screen was left.
        screen_before = screen_shown();
        perform(s);
    } else {
        // A step finds the program ended: it is the start-up's step.
        start(s);
    }
    count_reached();
    if (program_->app.ended()) {
        // check_ended still needs the program, so the reset comes after it. With program_ empty,
        // the next step becomes a start.
        std::string why = check_ended();
        program_.reset();
        ++coverage_.ends;
        return why;
    }
    return check(screen_before, s);
}

// Turns a step into platform input or events, then lets the program handle them. The meaning of a,
// b and c depends on the action: for a key, a is its code and b the shift state; for the pointer,
// a and b are the position and c the button or the wheel amount.
void ProgramRun::perform(const Step& s) {
    HeadlessPlatform& p = program_->platform;
    Application& app = program_->app;
    const WindowId host = p.main_window();
    switch (s.action) {
    case Action::Key:
        // A minimised window has no keyboard focus.
        if (minimised()) return;
        p.key(s.a, s.b, typed(s.a, s.b));
        break;
    case Action::Move:
    case Action::Press:
    case Action::Release:
    case Action::Click:
    case Action::DoubleClick:
    case Action::Wheel:
        pointer(s);
        break;
    case Action::Advance:
        // The step's own time is run here, so it skips the closing run_for(0) that the other
        // actions need to have their events handled.
        app.run_for(s.a);
        return;
    case Action::Mode:
        // mode_ and the platform change before the event is pushed, so a program that asks for the
        // mode on DisplayChanged finds the new one.
        mode_ = s.a % static_cast<int>(kModes.size());
        p.set_mode(kModes[static_cast<size_t>(mode_)]);
        p.push(Event{.kind = EventKind::DisplayChanged});
        break;
    // Help is played only as the main window losing the focus, and HelpVanishes as its getting the
    // focus back.
    case Action::HelpAppears:
        p.push(Event{.kind = EventKind::FocusLost, .window = host});
        break;
    case Action::HelpVanishes:
        p.focus_window(host);
        break;
    case Action::Minimize:
        p.set_window_state(host, WindowState::Minimized);
        p.push(Event{.kind = EventKind::Minimized, .window = host});
        break;
    case Action::Restore:
        p.set_window_state(host, WindowState::Maximized);
        p.push(Event{.kind = EventKind::Restored, .window = host});
        break;
    case Action::Quit:
        p.push(Event{.kind = EventKind::Quit});
        break;
    }
    app.run_for(0);
}

// The pointer reaches the window under it: a window of its own in front (the About box), else
// the full-screen one, unless that is minimised.
void ProgramRun::pointer(const Step& s) {
    HeadlessPlatform& p = program_->platform;
    const Point at{s.a, s.b};
    WindowId target = kNoWindow;
    // The default bounds are the whole screen, so for the full-screen window the position is
    // passed on unchanged.
    Rect bounds{0, 0, kModes[static_cast<size_t>(mode_)].width,
                kModes[static_cast<size_t>(mode_)].height};
    // Where several windows lie under the pointer, the front one wins in whatever order they come;
    // if it is not among them, the first one found is kept.
    for (const auto& [id, w] : p.windows())
        if (w.visible && !w.spec.fullscreen && w.spec.bounds.contains(at) &&
            (target == kNoWindow || id == p.front())) {
            target = id;
            bounds = w.spec.bounds;
        }
    if (target == kNoWindow) {
        if (minimised()) return;
        target = p.main_window();
    }
    // The platform takes positions relative to the window: a pointer at 300, 200 over a window at
    // 250, 150 becomes 50, 50.
    const int x = at.x - bounds.x, y = at.y - bounds.y;
    switch (s.action) {
    case Action::Move:
        p.move_mouse(x, y, target);
        break;
    case Action::Press:
        // The move comes first, so that the window has seen the pointer at this place before the
        // button goes down.
        p.move_mouse(x, y, target);
        p.press_mouse(s.c, target);
        break;
    case Action::Release:
        p.move_mouse(x, y, target);
        p.release_mouse(s.c, target);
        break;
    case Action::Click:
        p.move_mouse(x, y, target);
        p.press_mouse(s.c, target);
        p.release_mouse(s.c, target);
        break;
    case Action::DoubleClick:
        p.double_click(x, y, target);
        break;
    // Of the actions perform sends here only the wheel is left; c says how far it turned.
    default: {
        p.move_mouse(x, y, target);
        p.push(
            Event{.kind = EventKind::MouseWheel, .window = target, .x = x, .y = y, .wheel = s.c});
        break;
    }
    }
}

// Called by the platform while the program waits for its message box, so a broken rule is only
// noted in broken_. check or check_ended returns it once the step is over.
int ProgramRun::answer(const MessageBoxSpec& spec) {
    ++coverage_.boxes[spec.title];
    if (spec.buttons.empty()) {
        broken_ = "message box: \"" + spec.title + "\" has no button";
        return 0;
    }
    if (spec.parent == kNoWindow || !program_->platform.window(spec.parent))
        broken_ = "message box: \"" + spec.title + "\" belongs to no window of the program";
    // Counts on, so that several boxes in one step can get different buttons: with answer 4 and
    // three buttons each, the first box gets index 1 and the next index 2.
    const auto n = static_cast<unsigned>(answer_++);
    return spec.buttons[n % spec.buttons.size()].id;
}

std::string ProgramRun::describe() const {
    if (!program_) return "not running";
    const Application& app = program_->app;
    const HeadlessPlatform& p = program_->platform;
    auto state = [](WindowState w) {
        return w == WindowState::Minimized ? "min" : w == WindowState::Maximized ? "max" : "normal";
    };
    std::string out = "shown:";
    for (const Form* f : app.shown_forms())
        out += " " + f->Name() + "(" + state(f->GetWindowState()) +
               (f->Enabled() ? "" : ", disabled") + ")";
    out += "; active: " + (app.ActiveForm() ? app.ActiveForm()->Name() : std::string("none"));
    // The window's state is given apart from the forms' own states, because check judges the two
    // separately.
    if (const HeadlessPlatform::Window* w = p.window(p.main_window()))
        out += std::string("; window: ") + state(w->state) + (w->visible ? "" : ", hidden");
    return out;
}

// Needs a running program; step and check call it only while program_ is set.
bool ProgramRun::screen_shown() const {
    const Application& app = program_->app;
    for (int i = 0; i < app.FormsCount(); ++i)
        if (app.FormsItem(i).Visible() && is_screen(app.FormsItem(i))) return true;
    return false;
}

// emplace leaves an existing entry alone, so each name keeps the number of the step that first
// showed it.
void ProgramRun::count_reached() {
    const Application& app = program_->app;
    for (const ScreenRow& row : screen_rows())
        if (const Form* f = row.loaded(app); f && f->Visible())
            coverage_.screens.emplace(row.name, coverage_.steps);
    frmMain* m = app.loaded_form<frmMain>();
    // The sub-menus are frames of the main window, so with that hidden none of them counts as
    // reached.
    if (!m || !m->Visible()) return;
    for (const auto& [name, of] : kSubMenus)
        if (of(*m).shown()) coverage_.sub_menus.emplace(name, coverage_.steps);
}

// Returns the first broken rule it finds, so the order of the checks decides which one is named.
// The text before the colon is what shrinking compares, and rewording it changes which failures
// count as alike.
std::string ProgramRun::check(bool screen_before, const Step& s) {
    // Hands the noted complaint out once and leaves broken_ empty for the next step.
    if (!broken_.empty()) return std::exchange(broken_, {});
    Application& app = program_->app;
    HeadlessPlatform& p = program_->platform;

    const Form* purity = require_screen("frmPurity").loaded(app);
    // Only the purity screen may change the pointer's show count; whenever it is not visible, the
    // count has to be back at 0.
    if (!(purity && purity->Visible()) && app.cursor_show_count() != 0)
        return "pointer: its show count is " + std::to_string(app.cursor_show_count()) +
               " while the purity screen is not showing";

    const WindowId host = p.main_window();
    const HeadlessPlatform::Window* window = p.window(host);
    if (!window) return "front: the program has no full-screen window";
    // A minimised window shows nothing, so the rules about the front form wait until it is
    // restored.
    if (window->state != WindowState::Minimized) {
        const auto& shown = app.shown_forms();
        // The foremost form comes last in shown_forms, so the search runs from the back. Forms
        // with a window of their own are passed over.
        const auto top = std::find_if(shown.rbegin(), shown.rend(),
                                      [&](const Form* f) { return f->hWnd() == host; });
        if (top == shown.rend()) return "front: no form is shown in the full-screen window";
        const Form& front = **top;
        if (!window->visible)
            return "front: " + front.Name() + " is shown in a hidden full-screen window";
        const DisplayMode mode = kModes[static_cast<size_t>(mode_)];
        // Compared with the mode last set, so a form that kept its old size after a mode change is
        // caught here.
        if (front.screen_rect() != Rect{0, 0, mode.width, mode.height})
            return "front: " + front.Name() + " covers " + rect_text(front.screen_rect()) +
                   " of a " + std::to_string(mode.width) + "x" + std::to_string(mode.height) +
                   " screen";
        if (front.GetWindowState() == WindowState::Minimized)
            return "front: " + front.Name() + " is in front, minimised";
        const Form* active = app.ActiveForm();
        if (!active || !active->Visible())
            return "front: no shown form is active, " + front.Name() + " in front";
        // An active form in a window of its own may take the input; one in the full-screen window
        // must be the front form itself.
        if (active != &front && active->hWnd() == host)
            return "front: " + active->Name() + " takes the input behind " + front.Name();
        // A disabled front form is fine while another form is active, since it may be waiting for
        // that one. Disabled and active at once, it leaves nobody to take the input.
        if (!front.Enabled() && active == &front)
            return "front: " + front.Name() + " is disabled and nothing it waits for is shown";
    }

    for (int i = 0; i < app.FormsCount(); ++i) {
        const Form& f = app.FormsItem(i);
        // The main window and the screens in the table may stay loaded while hidden; another
        // hidden form is reported.
        if (!f.Visible() && f.Name() != "frmMain" && !find_screen(f.Name()))
            return "reach: " + f.Name() + " is loaded and hidden, and nothing shows it again";
    }

    // A double click is two clicks: when the first leaves the screen, the second may go on to
    // the main window's own buttons (Minimize), so only single steps are judged.
    if (screen_before && !screen_shown() && s.action != Action::Minimize &&
        s.action != Action::DoubleClick) {
        // The step took the last screen away, so the main window has to be usable again: shown,
        // enabled, not minimised and active. Both the form's state and the window's are looked at,
        // as either can be minimised alone.
        const frmMain* m = app.loaded_form<frmMain>();
        if (!m || !m->Visible()) return "restore: the main window is not shown after a screen";
        if (!m->Enabled()) return "restore: the main window is disabled after a screen";
        if (m->GetWindowState() == WindowState::Minimized ||
            window->state == WindowState::Minimized)
            return "restore: the main window is minimised after a screen";
        if (app.ActiveForm() != m)
            return "restore: " + std::string(app.ActiveForm() ? app.ActiveForm()->Name() : "none") +
                   " is active after a screen, not the main window";
    }
    return {};
}

// Checks what an ended program leaves behind: exit code, taskbar, sound and loaded forms. For the
// taskbar only the last call counts, where true means hidden; earlier hiding and showing does not
// matter.
std::string ProgramRun::check_ended() {
    if (!broken_.empty()) return std::exchange(broken_, {});
    Application& app = program_->app;
    HeadlessPlatform& p = program_->platform;
    if (app.exit_code() != 0) return "end: exit code " + std::to_string(app.exit_code());
    // A second copy leaves the taskbar to the copy already running.
    if (!app.PrevInstance && !p.taskbar_calls().empty() && p.taskbar_calls().back())
        return "end: the taskbar is left hidden";
    if (!p.playing().empty()) return "end: " + p.playing() + " is left playing";
    // One form may still be loaded at the end; a second one is reported with the names of them
    // all. A copy that found another one running is not held to this.
    if (!app.PrevInstance && app.FormsCount() > 1) {
        std::string names;
        for (int i = 0; i < app.FormsCount(); ++i) names += " " + app.FormsItem(i).Name();
        return "end: forms left loaded:" + names;
    }
    return {};
}

} // namespace vx::random_run
