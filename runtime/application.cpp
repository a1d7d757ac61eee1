#include "application.h"

#include "timer.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <stdexcept>

namespace vx {

namespace {
Application* g_current = nullptr;
constexpr uint64_t kNoDeadline = UINT64_MAX;
} // namespace

Application::Application(Platform& platform) : platform_(platform) {
    if (g_current) throw std::logic_error("only one Application may exist");
    g_current = this;
}

Application::~Application() {
    // Forms go without events: the program is over.
    for (Form* f : forms_.load_order()) f->loaded_ = false;
    timers_.clear();
    forms_.clear();
    hosts_.close_all();
    g_current = nullptr;
}

Application& Application::current() {
    if (!g_current) throw std::logic_error("no Application is running");
    return *g_current;
}

// --- forms ------------------------------------------------------------------------------

void Application::adopt(std::type_index t, std::unique_ptr<Form> f) {
    Form& form = *f;
    forms_.add(t, std::move(f));
    // A maximised form has its full size and its window already while it loads, so that
    // Load sees its hWnd; the window stays hidden until the form is shown.
    if (form.window_state_ == WindowState::Maximized) {
        // The Picture is painted once the pixels are the window's: painted before, it would
        // have made a frame of the form's own.
        const bool resized =
            form.take_place(full_screen_rect(), hosts_.host_for(form, dialog_owner()));
        compositor_.lend_to_loading(form.host_window_, form, forms_.zorder());
        if (resized) form.paint_picture();
    } else
        form.place(form.screen_rect_, kNoWindow);
    form.loaded_ = true;
    for (Control* c : form.Controls())
        if (auto* timer = dynamic_cast<vx::Timer*>(c)) timer->rearm();
    const auto handling = forms_.handling();
    form.Form_Load();
}

void Application::unload(Form& f) {
    if (!f.loaded_) return;
    int cancel = 0;
    {
        const auto handling = forms_.handling();
        f.Form_Unload(cancel);
    }
    if (cancel || !f.loaded_) return;
    f.loaded_ = false;
    for (Control* c : f.Controls()) c->on_unload();
    const bool was_active = active_ == &f;
    const WindowId host = f.host_window_;
    // Whether shown or still loading, what the form leaves in its window's pixels is the
    // next front form's to fill.
    f.drop_pixels();
    compositor_.forget_form(f);
    if (f.visible_) {
        f.visible_ = false;
        forms_.remove_shown(f);
        if (host != kNoWindow) compositor_.invalidate(host);
        if (host == hosts_.fullscreen()) retitle(host);
    }
    if (host != kNoWindow && host != hosts_.fullscreen()) {
        hosts_.close(host);
        compositor_.forget(host);
    }
    input_.forget(f);
    if (host != kNoWindow && host == hosts_.fullscreen()) compositor_.settle(host, forms_.zorder());
    if (was_active) active_ = nullptr;
    forms_.retire(f);
    if (was_active) activate_topmost();
    forms_.collect_garbage();
}

Rect Application::full_screen_rect() {
    const Size s = hosts_.screen_size();
    return {0, 0, s.width, s.height};
}

void Application::retitle(WindowId host) {
    hosts_.retitle(host, forms_.zorder());
}

void Application::show_form(Form& f, bool activating) {
    if (!f.loaded_) return;
    const bool appearing = !f.visible_;
    if (appearing) {
        WindowId host = hosts_.host_for(f, dialog_owner());
        if (host == hosts_.fullscreen()) f.place(full_screen_rect(), host);
        f.visible_ = true;
        forms_.bring_to_top(f);
        compositor_.settle(host, forms_.zorder());
        compositor_.invalidate(host);
        retitle(host);
        platform_.show_window(host, true);
        platform_.raise_window(host);
        if (f.window_state_ == WindowState::Minimized)
            platform_.set_window_state(host, WindowState::Minimized);
        {
            const auto handling = forms_.handling();
            for (Control* c : f.Controls())
                if (c->shown()) c->on_shown();
        }
        // A window of its own has nothing on the screen yet, and its Activate may hold the
        // thread (the splash's progress bar): its first frame goes out now.
        if (host != hosts_.fullscreen() && f.loaded_ && f.visible_) compose();
    } else if (forms_.zorder().back() != &f) {
        forms_.bring_to_top(f);
        compositor_.settle(f.host_window_, forms_.zorder());
        compositor_.invalidate(f.host_window_);
        retitle(f.host_window_);
        platform_.raise_window(f.host_window_);
    }
    if (activating) activate(&f);
    if (appearing && f.loaded_ && f.visible_ && !f.auto_redraw_) {
        const auto handling = forms_.handling();
        f.Form_Paint();
    }
}

void Application::hide_form(Form& f) {
    if (!f.visible_) return;
    f.visible_ = false;
    forms_.remove_shown(f);
    const WindowId host = f.host_window_;
    // Nobody sees a hidden form's pixels; the form in front of its window gets that
    // window's own pixels before it paints.
    f.pack_pixels();
    compositor_.settle(host, forms_.zorder());
    compositor_.invalidate(host);
    if (forms_.any_shown_in(host))
        retitle(host);
    else
        platform_.show_window(host, false);
    if (active_ == &f) activate_topmost();
    paint_uncovered(host);
}

// What shows again in a window and keeps no image of its own is painted again.
void Application::paint_uncovered(WindowId host) {
    const auto handling = forms_.handling();
    for (Form* f : std::vector<Form*>(forms_.zorder()))
        if (f->host_window_ == host && !f->auto_redraw_ && f->loaded_) f->Form_Paint();
}

void Application::form_changed_state(Form& f) {
    if (!f.visible_) {
        if (f.window_state_ == WindowState::Maximized) f.place(full_screen_rect(), f.host_window_);
        return;
    }
    const WindowId host = f.host_window_;
    if (host == hosts_.fullscreen()) {
        // Every full-screen form shares the one window: it is minimised only when all the
        // forms shown in it are, so a form minimising itself under another (the hub under
        // the video card modes screen) leaves the other on the screen.
        const auto& shown = forms_.zorder();
        const bool all_minimised = std::all_of(shown.begin(), shown.end(), [&](const Form* o) {
            return o->host_window_ != host || o->window_state_ == WindowState::Minimized;
        });
        platform_.set_window_state(host,
                                   all_minimised ? WindowState::Minimized : WindowState::Maximized);
    }
    compositor_.invalidate(host);
    const auto handling = forms_.handling();
    f.Form_Resize();
}

void Application::activate(Form* f) {
    if (f == active_) return;
    Form* old = active_;
    active_ = f;
    const auto handling = forms_.handling();
    if (old && old->loaded_) old->Form_Deactivate();
    // A Deactivate handler may have unloaded or activated something else.
    if (active_ == f && f && f->loaded_) f->Form_Activate();
}

WindowId Application::dialog_owner() const {
    return active_ && active_->visible_ ? active_->host_window_ : kNoWindow;
}

// A window whose front-most form is disabled waits for a form in another window (the About
// box over the disabled main window): when the desktop brings the waiting one forward, the
// other comes to the front with the focus, so a click can never bury it.
void Application::give_way_to_modal(WindowId host) {
    const auto& shown = forms_.zorder();
    const auto front = std::find_if(shown.rbegin(), shown.rend(),
                                    [&](const Form* f) { return f->host_window_ == host; });
    if (front == shown.rend() || (*front)->enabled_) return;
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        Form* f = *it;
        if (f->host_window_ == host || f->host_window_ == kNoWindow || !f->enabled_ ||
            !f->loaded_ || f->window_state_ == WindowState::Minimized)
            continue;
        platform_.raise_window(f->host_window_);
        activate(f);
        return;
    }
}

void Application::activate_topmost() {
    const auto& shown = forms_.zorder();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if ((*it)->loaded_ && (*it)->window_state_ != WindowState::Minimized) {
            activate(*it);
            return;
        }
    if (!shown.empty()) activate(shown.back());
}

void Application::register_timer(vx::Timer* t) {
    timers_.add(t);
}

void Application::unregister_timer(vx::Timer* t) {
    timers_.remove(t);
}

// --- event loop -----------------------------------------------------------------------------

// One turn of the loop, the same for run, DoEvents and run_for: the events waiting (when
// none is, first waiting up to wait_ms for one; 0 does not wait), then the timers due, then
// the forms unloaded meanwhile are freed, then the frame is composed.
void Application::pump(int wait_ms) {
    if (wait_ms != 0)
        if (auto e = platform_.wait_event(wait_ms)) dispatch(*e);
    while (!ended_) {
        auto e = platform_.poll_event();
        if (!e) break;
        dispatch(*e);
    }
    if (!ended_) {
        const auto handling = forms_.handling();
        timers_.fire_due(now(), [this] { return ended_; });
    }
    forms_.collect_garbage();
    if (!ended_) compose();
}

// Idle sleeps until input, the next timer or the deadline: an idle program takes no CPU.
int Application::idle_wait(uint64_t deadline) {
    const uint64_t now_ms = now();
    const int timer = timers_.wait_ms(now_ms);
    if (deadline == kNoDeadline) return timer;
    const int left =
        deadline <= now_ms ? 0 : static_cast<int>(std::min<uint64_t>(deadline - now_ms, INT_MAX));
    return timer < 0 ? left : std::min(timer, left);
}

int Application::run() {
    pump(0);
    while (!ended_) pump(idle_wait(kNoDeadline));
    return exit_code_;
}

void Application::DoEvents() {
    pump(0);
}

void Application::run_for(int ms) {
    const uint64_t deadline = now() + static_cast<uint64_t>(std::max(ms, 0));
    pump(0);
    while (!ended_ && now() < deadline) pump(idle_wait(deadline));
}

void Application::End(int exit_code) {
    ended_ = true;
    exit_code_ = exit_code;
}

void Application::dispatch(const Event& e) {
    const auto handling = forms_.handling();
    switch (e.kind) {
    case EventKind::CloseRequested: {
        // A window without a control box offers no way to close it: the window manager's
        // close request is refused, not taken for the end of the program.
        const auto& loaded = forms_.load_order();
        if (e.window != hosts_.fullscreen() &&
            std::any_of(loaded.begin(), loaded.end(),
                        [&](Form* f) { return f->host_window_ == e.window && !f->ControlBox; }))
            break;
        [[fallthrough]];
    }
    case EventKind::Quit:
        if (on_quit_request)
            on_quit_request();
        else
            End(0);
        break;
    case EventKind::KeyDown:
    case EventKind::KeyUp:
        input_.key(e);
        break;
    case EventKind::MouseMove:
    case EventKind::MouseDown:
    case EventKind::MouseUp:
    case EventKind::MouseWheel:
        input_.mouse(e);
        break;
    case EventKind::Exposed:
        compositor_.invalidate(e.window);
        paint_uncovered(e.window);
        break;
    case EventKind::Minimized:
    case EventKind::Restored:
        window_state_event(e);
        break;
    case EventKind::DisplayChanged:
        display_changed();
        break;
    case EventKind::FocusGained:
        // Another program's window coming or going is no activation of ours.
        give_way_to_modal(e.window);
        break;
    case EventKind::FocusLost:
        break;
    }
}

void Application::window_state_event(const Event& e) {
    const bool min = e.kind == EventKind::Minimized;
    for (Form* f : std::vector<Form*>(forms_.zorder())) {
        if (f->host_window_ != e.window || !f->loaded_) continue;
        const WindowState want = min                                      ? WindowState::Minimized
                                 : f->host_window_ == hosts_.fullscreen() ? WindowState::Maximized
                                                                          : WindowState::Normal;
        if (f->window_state_ != want) {
            f->window_state_ = want;
            f->Form_Resize();
        }
    }
    compositor_.invalidate(e.window);
}

void Application::display_changed() {
    for (Form* f : std::vector<Form*>(forms_.load_order())) {
        // A form minimised in the full-screen window comes back maximised, at the new size.
        const bool full_screen =
            f->window_state_ == WindowState::Maximized ||
            (f->host_window_ != kNoWindow && f->host_window_ == hosts_.fullscreen());
        if (!full_screen || !f->loaded_) continue;
        f->place(full_screen_rect(), f->host_window_);
        f->Form_Resize();
    }
    compositor_.invalidate_all();
}

void Application::compose() {
    compositor_.compose(forms_.zorder());
}

void Application::present_now(Form&) {
    compose();
}

// --- screen, pointer and services ------------------------------------------------------------

int Application::screen_width_px() {
    return hosts_.screen_size().width;
}
int Application::screen_height_px() {
    return hosts_.screen_size().height;
}

void Application::SetScreenMousePointer(int p) {
    cursor_.set_screen_pointer(p);
    update_cursor();
}

int Application::ShowCursor(bool show) {
    return cursor_.show(show);
}

void Application::update_cursor() {
    cursor_.update(active_, input_.last_pointer());
}

std::string Application::Path() {
    std::string p = platform_.program_folder();
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

int Application::MsgBox(const std::string& text, int style, const std::string& title) {
    MessageBoxSpec spec = message_box_spec(text, style, title);
    spec.parent = dialog_owner();
    if (spec.parent == kNoWindow) spec.parent = hosts_.fullscreen();
    return platform_.message_box(spec);
}

int Application::MsgBox(const std::string& text, int style, const std::string& title,
                        const std::string& help_file, int context) {
    for (;;) {
        const int answer = MsgBox(text, style, title);
        if (answer != mb::Help || help_file.empty()) return answer;
        HelpRequest r;
        r.file = help_file.find('/') == std::string::npos ? Path() + "/" + help_file : help_file;
        r.context = context;
        r.owner = hosts_.fullscreen();
        platform_.show_help(r);
    }
}

void Application::Beep() {
    platform_.beep();
}

std::string Application::Shell(const std::vector<std::string>& argv) {
    return platform_.launch(argv);
}

double Application::Timer() {
    return platform_.seconds_since_midnight();
}

bool Application::FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

void Application::SendKeys(const std::string& keys) {
    if (keys == "{TAB}" && active_) active_->focus_next();
}

} // namespace vx
