#include "application.h"

#include "layout.h"
#include "timer.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace vx {

namespace {
Application* g_current = nullptr;
}

Application::Application(Platform& platform) : platform_(platform) {
    if (g_current) throw std::logic_error("only one Application may exist");
    g_current = this;
}

Application::~Application() {
    // Forms go without events: the program is over.
    for (Form* f : forms_) f->loaded_ = false;
    timers_.clear();
    graveyard_.clear();
    owned_forms_.clear();
    for (auto& [id, frame] : frames_) platform_.destroy_window(id);
    g_current = nullptr;
}

Application& Application::current() {
    if (!g_current) throw std::logic_error("no Application is running");
    return *g_current;
}

// --- forms ------------------------------------------------------------------------------

Form* Application::find_loaded(std::type_index t) const {
    for (const auto& [type, f] : types_)
        if (type == t) return f;
    return nullptr;
}

void Application::adopt(std::type_index t, std::unique_ptr<Form> f) {
    Form& form = *f;
    types_.emplace_back(t, &form);
    forms_.push_back(&form);
    owned_forms_.push_back(std::move(f));
    // A maximised form has its full size and its window already while it loads, so that
    // Load sees its hWnd; the window stays hidden until the form is shown.
    if (form.window_state_ == WindowState::Maximized)
        form.place({0, 0, screen_width_px(), screen_height_px()}, host_for(form));
    else
        form.place(form.screen_rect_, kNoWindow);
    form.loaded_ = true;
    for (Control* c : form.Controls())
        if (auto* timer = dynamic_cast<vx::Timer*>(c)) timer->rearm();
    ++dispatch_depth_;
    form.Form_Load();
    --dispatch_depth_;
}

void Application::unload(Form& f) {
    if (!f.loaded_) return;
    int cancel = 0;
    ++dispatch_depth_;
    f.Form_Unload(cancel);
    --dispatch_depth_;
    if (cancel || !f.loaded_) return;
    f.loaded_ = false;
    for (Control* c : f.Controls()) c->on_unload();
    const bool was_active = active_ == &f;
    if (f.visible_) {
        f.visible_ = false;
        zorder_.erase(std::remove(zorder_.begin(), zorder_.end(), &f), zorder_.end());
        if (f.host_window_ != kNoWindow) host_dirty_[f.host_window_] = true;
        if (f.host_window_ == fullscreen_host_) retitle(fullscreen_host_);
    }
    if (f.host_window_ != kNoWindow && f.host_window_ != fullscreen_host_) {
        platform_.destroy_window(f.host_window_);
        frames_.erase(f.host_window_);
        host_dirty_.erase(f.host_window_);
    }
    if (capture_form_ == &f) capture_form_ = nullptr, capture_ = nullptr;
    if (press_form_ == &f) press_form_ = nullptr, press_target_ = nullptr;
    if (was_active) active_ = nullptr;
    types_.erase(
        std::remove_if(types_.begin(), types_.end(), [&](auto& p) { return p.second == &f; }),
        types_.end());
    forms_.erase(std::remove(forms_.begin(), forms_.end(), &f), forms_.end());
    auto it = std::find_if(owned_forms_.begin(), owned_forms_.end(),
                           [&](auto& p) { return p.get() == &f; });
    graveyard_.push_back(std::move(*it));
    owned_forms_.erase(it);
    if (was_active) activate_topmost();
    if (dispatch_depth_ == 0) collect_garbage();
}

void Application::collect_garbage() {
    graveyard_.clear();
}

WindowId Application::host_for(Form& f) {
    if (f.window_state_ == WindowState::Maximized || f.window_state_ == WindowState::Minimized) {
        if (fullscreen_host_ == kNoWindow) {
            WindowSpec spec;
            spec.title = f.caption_;
            spec.fullscreen = true;
            spec.borderless = true;
            fullscreen_host_ = platform_.create_window(spec);
            if (f.icon_.has_image()) platform_.set_window_icon(fullscreen_host_, f.icon_.image());
            spare_frame_ =
                std::async(std::launch::async,
                           [w = screen_width_px(), h = screen_height_px()] { return Image(w, h); });
        }
        return fullscreen_host_;
    }
    if (f.host_window_ != kNoWindow && f.host_window_ != fullscreen_host_) return f.host_window_;
    Rect r = f.screen_rect_;
    if (f.StartUpCentred) {
        r.x = (screen_width_px() - r.width) / 2;
        r.y = (screen_height_px() - r.height) / 2;
    }
    WindowSpec spec;
    spec.title = f.caption_;
    spec.bounds = r;
    // Nothing to put in a title bar: the window manager is asked for none, and the form's
    // size is the window's outer size.
    spec.borderless = f.border_style_ == BorderStyle::None || (!f.ControlBox && f.caption_.empty());
    spec.dialog = f.border_style_ == BorderStyle::FixedDialog || !f.ShowInTaskbar;
    WindowId id = platform_.create_window(spec);
    f.place(r, id);
    return id;
}

// The full-screen window is shared: the desktop lists it under the caption of the front-most
// form on it that has one, so a captionless pattern screen leaves the main window's name and
// the name comes back when the screen goes.
void Application::retitle(WindowId host) {
    if (host == kNoWindow) return;
    bool shown = false; // a hidden window keeps its name until something shows in it
    std::string title;
    for (auto it = zorder_.rbegin(); it != zorder_.rend() && title.empty(); ++it)
        if ((*it)->host_window_ == host) shown = true, title = (*it)->caption_;
    if (shown) platform_.set_window_title(host, title);
}

void Application::show_form(Form& f) {
    if (!f.loaded_) return;
    const bool appearing = !f.visible_;
    if (appearing) {
        WindowId host = host_for(f);
        if (host == fullscreen_host_) f.place({0, 0, screen_width_px(), screen_height_px()}, host);
        f.visible_ = true;
        zorder_.push_back(&f);
        host_dirty_[host] = true;
        retitle(host);
        platform_.show_window(host, true);
        platform_.raise_window(host);
        if (f.window_state_ == WindowState::Minimized)
            platform_.set_window_state(host, WindowState::Minimized);
        ++dispatch_depth_;
        for (Control* c : f.Controls())
            if (c->shown()) c->on_shown();
        --dispatch_depth_;
        // A window of its own has nothing on the screen yet, and its Activate may hold the
        // thread (the splash's progress bar): its first frame goes out now.
        if (host != fullscreen_host_ && f.loaded_ && f.visible_) compose();
    } else if (zorder_.back() != &f) {
        zorder_.erase(std::remove(zorder_.begin(), zorder_.end(), &f), zorder_.end());
        zorder_.push_back(&f);
        host_dirty_[f.host_window_] = true;
        retitle(f.host_window_);
        platform_.raise_window(f.host_window_);
    }
    activate(&f);
    if (appearing && f.loaded_ && f.visible_ && !f.auto_redraw_) {
        ++dispatch_depth_;
        f.Form_Paint();
        --dispatch_depth_;
    }
}

void Application::hide_form(Form& f) {
    if (!f.visible_) return;
    f.visible_ = false;
    zorder_.erase(std::remove(zorder_.begin(), zorder_.end(), &f), zorder_.end());
    WindowId host = f.host_window_;
    host_dirty_[host] = true;
    const bool host_empty = std::none_of(zorder_.begin(), zorder_.end(),
                                         [&](Form* o) { return o->host_window_ == host; });
    if (host_empty)
        platform_.show_window(host, false);
    else
        retitle(host);
    if (active_ == &f) activate_topmost();
    // What lay below and keeps no image of its own is painted again.
    for (Form* o : std::vector<Form*>(zorder_))
        if (o->host_window_ == host && !o->auto_redraw_ && o->loaded_) o->Form_Paint();
}

void Application::form_changed_state(Form& f) {
    if (!f.visible_) {
        if (f.window_state_ == WindowState::Maximized)
            f.place({0, 0, screen_width_px(), screen_height_px()}, f.host_window_);
        return;
    }
    WindowId host = f.host_window_;
    if (host == fullscreen_host_) {
        // Every full-screen form shares the one window: it is minimised only when all the
        // forms shown in it are, so a form minimising itself under another (the hub under
        // the video card modes screen) leaves the other on the screen.
        const bool all_minimised = std::all_of(zorder_.begin(), zorder_.end(), [&](const Form* o) {
            return o->host_window_ != host || o->window_state_ == WindowState::Minimized;
        });
        platform_.set_window_state(host,
                                   all_minimised ? WindowState::Minimized : WindowState::Maximized);
    }
    host_dirty_[host] = true;
    ++dispatch_depth_;
    f.Form_Resize();
    --dispatch_depth_;
}

void Application::activate(Form* f) {
    if (f == active_) return;
    Form* old = active_;
    active_ = f;
    ++dispatch_depth_;
    if (old && old->loaded_) old->Form_Deactivate();
    // A Deactivate handler may have unloaded or activated something else.
    if (active_ == f && f && f->loaded_) f->Form_Activate();
    --dispatch_depth_;
}

void Application::activate_topmost() {
    for (auto it = zorder_.rbegin(); it != zorder_.rend(); ++it)
        if ((*it)->loaded_ && (*it)->window_state_ != WindowState::Minimized) {
            activate(*it);
            return;
        }
    if (!zorder_.empty()) activate(zorder_.back());
}

// --- timers -------------------------------------------------------------------------------

void Application::register_timer(vx::Timer* t) {
    if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) timers_.push_back(t);
}

void Application::unregister_timer(vx::Timer* t) {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
}

bool Application::fire_due_timers() {
    const uint64_t now_ms = now();
    // Each due timer fires once per pass, earliest first; handlers may stop or start timers.
    std::vector<vx::Timer*> due;
    for (vx::Timer* t : timers_)
        if (t->due() <= now_ms) due.push_back(t);
    std::stable_sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->due() < b->due(); });
    bool fired = false;
    for (vx::Timer* t : due) {
        if (ended_) break;
        if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) continue;
        ++dispatch_depth_;
        t->fire();
        --dispatch_depth_;
        fired = true;
    }
    return fired;
}

int Application::next_timer_wait() {
    if (timers_.empty()) return -1;
    uint64_t earliest = UINT64_MAX;
    for (vx::Timer* t : timers_) earliest = std::min(earliest, t->due());
    const uint64_t now_ms = now();
    return earliest <= now_ms ? 0
                              : static_cast<int>(std::min<uint64_t>(earliest - now_ms, INT32_MAX));
}

// --- event loop -----------------------------------------------------------------------------

int Application::run() {
    while (!ended_) {
        compose();
        collect_garbage();
        if (auto e = platform_.wait_event(next_timer_wait())) dispatch(*e);
        while (!ended_) {
            auto e = platform_.poll_event();
            if (!e) break;
            dispatch(*e);
        }
        if (!ended_) fire_due_timers();
    }
    collect_garbage();
    return exit_code_;
}

void Application::DoEvents() {
    while (!ended_) {
        auto e = platform_.poll_event();
        if (!e) break;
        dispatch(*e);
    }
    if (!ended_) fire_due_timers();
    if (!ended_) compose();
    if (dispatch_depth_ == 0) collect_garbage();
}

void Application::run_for(int ms) {
    const uint64_t deadline = now() + static_cast<uint64_t>(std::max(ms, 0));
    while (!ended_) {
        while (!ended_) {
            auto e = platform_.poll_event();
            if (!e) break;
            dispatch(*e);
        }
        if (ended_) break;
        fire_due_timers();
        if (dispatch_depth_ == 0) collect_garbage();
        const uint64_t now_ms = now();
        if (now_ms >= deadline) break;
        int wait = static_cast<int>(deadline - now_ms);
        if (int t = next_timer_wait(); t >= 0) wait = std::min(wait, t);
        if (auto e = platform_.wait_event(wait)) dispatch(*e);
    }
    if (!ended_) compose();
}

void Application::End(int exit_code) {
    ended_ = true;
    exit_code_ = exit_code;
}

void Application::dispatch(const Event& e) {
    ++dispatch_depth_;
    switch (e.kind) {
    case EventKind::CloseRequested:
        // A window without a control box offers no way to close it: the window manager's
        // close request is refused, not taken for the end of the program.
        if (e.window != fullscreen_host_ && std::any_of(forms_.begin(), forms_.end(), [&](Form* f) {
                return f->host_window_ == e.window && !f->ControlBox;
            }))
            break;
        [[fallthrough]];
    case EventKind::Quit:
        if (on_quit_request)
            on_quit_request();
        else
            End(0);
        break;
    case EventKind::KeyDown:
    case EventKind::KeyUp:
        dispatch_key(e);
        break;
    case EventKind::MouseMove:
    case EventKind::MouseDown:
    case EventKind::MouseUp:
    case EventKind::MouseWheel:
        dispatch_mouse(e);
        break;
    case EventKind::Exposed:
        host_dirty_[e.window] = true;
        for (Form* f : std::vector<Form*>(zorder_))
            if (f->host_window_ == e.window && !f->auto_redraw_ && f->loaded_) f->Form_Paint();
        break;
    case EventKind::Minimized:
    case EventKind::Restored:
        for (Form* f : std::vector<Form*>(zorder_)) {
            if (f->host_window_ != e.window || !f->loaded_) continue;
            const bool min = e.kind == EventKind::Minimized;
            const WindowState want =
                min ? WindowState::Minimized
                    : (f->host_window_ == fullscreen_host_ ? WindowState::Maximized
                                                           : WindowState::Normal);
            if (f->window_state_ != want) {
                f->window_state_ = want;
                f->Form_Resize();
            }
        }
        host_dirty_[e.window] = true;
        break;
    case EventKind::DisplayChanged:
        for (Form* f : std::vector<Form*>(forms_)) {
            if (f->window_state_ != WindowState::Maximized || !f->loaded_) continue;
            f->place({0, 0, screen_width_px(), screen_height_px()}, f->host_window_);
            f->Form_Resize();
        }
        for (auto& [id, dirty] : host_dirty_) dirty = true;
        break;
    case EventKind::FocusGained:
    case EventKind::FocusLost:
        // Another program's window coming or going is no activation of ours.
        break;
    }
    --dispatch_depth_;
}

// --- input ----------------------------------------------------------------------------------

Form* Application::form_at(WindowId w, Point p) const {
    for (auto it = zorder_.rbegin(); it != zorder_.rend(); ++it) {
        Form* f = *it;
        if (f->host_window_ != w) continue;
        Rect local = f->host_window_ == fullscreen_host_
                         ? f->screen_rect_
                         : Rect{0, 0, f->pixel_width(), f->pixel_height()};
        if (local.contains(p)) return f;
    }
    return nullptr;
}

void Application::raise_mouse(Form& f, Control* c, EventKind kind, const Event& e, Point fp) {
    if (c) {
        Rect b = c->form_bounds();
        int x = fp.x - b.x, y = fp.y - b.y;
        if (kind == EventKind::MouseMove)
            c->on_mouse_move(e.buttons, e.shift, x, y);
        else if (kind == EventKind::MouseDown)
            c->on_mouse_down(e.button, e.shift, x, y);
        else if (kind == EventKind::MouseUp)
            c->on_mouse_up(e.button, e.shift, x, y);
        return;
    }
    const auto ux =
        static_cast<float>(f.ScaleLeft() + f.ScaleX(fp.x, ScaleMode::Pixels, ScaleMode::User));
    const auto uy =
        static_cast<float>(f.ScaleTop() + f.ScaleY(fp.y, ScaleMode::Pixels, ScaleMode::User));
    if (kind == EventKind::MouseMove)
        f.Form_MouseMove(e.buttons, e.shift, ux, uy);
    else if (kind == EventKind::MouseDown)
        f.Form_MouseDown(e.button, e.shift, ux, uy);
    else if (kind == EventKind::MouseUp)
        f.Form_MouseUp(e.button, e.shift, ux, uy);
}

void Application::dispatch_mouse(const Event& e) {
    Point hp{e.x, e.y};
    Form* f = capture_form_ && capture_form_->loaded_ ? capture_form_ : form_at(e.window, hp);
    if (!f || !f->loaded_) return;
    Point fp = f->host_window_ == fullscreen_host_
                   ? Point{hp.x - f->screen_rect_.x, hp.y - f->screen_rect_.y}
                   : hp;
    last_pointer_ = fp;
    update_cursor();
    if (!f->enabled_) return;
    Control* target = capture_form_ == f ? capture_ : f->control_at(fp);
    // A disabled control, or one in a disabled container, swallows the pointer.
    if (target && !target->effectively_enabled()) return;

    switch (e.kind) {
    case EventKind::MouseMove:
        raise_mouse(*f, target, e.kind, e, fp);
        break;
    case EventKind::MouseWheel:
        if (target) target->on_wheel(e.wheel);
        break;
    case EventKind::MouseDown: {
        if (active_ != f) activate(f);
        if (!f->loaded_) return;
        capture_form_ = f;
        capture_ = target;
        if (target && target->can_focus()) f->set_focus(target);
        if (e.clicks >= 2 && press_form_ == f && press_target_ == target &&
            e.button == mouse::Left) {
            // The second press of a double click: DblClick instead of MouseDown, no Click.
            press_target_ = nullptr;
            press_form_ = nullptr;
            if (target)
                target->on_dbl_click();
            else
                f->Form_DblClick();
            double_pending_ = true;
            return;
        }
        press_form_ = f;
        press_target_ = target;
        double_pending_ = false;
        raise_mouse(*f, target, e.kind, e, fp);
        break;
    }
    case EventKind::MouseUp: {
        raise_mouse(*f, target, e.kind, e, fp);
        if ((e.buttons & ~e.button) == 0) capture_form_ = nullptr, capture_ = nullptr;
        if (!f->loaded_ || e.button != mouse::Left || double_pending_) {
            double_pending_ = false;
            return;
        }
        Control* under = f->control_at(fp);
        const bool over_target =
            target ? under == target || (under && is_inside(under, target)) : under == nullptr;
        if (press_form_ == f && press_target_ == target && over_target) {
            if (target)
                target->on_click();
            else
                f->Form_Click();
        }
        break;
    }
    default:
        break;
    }
}

bool Application::is_inside(Control* inner, Control* outer) {
    for (Control* c = inner; c; c = c->container())
        if (c == outer) return true;
    return false;
}

void Application::dispatch_key(const Event& e) {
    Form* f = active_;
    if (!f || !f->loaded_ || !f->enabled_) return;
    const bool down = e.kind == EventKind::KeyDown;
    int key = e.key;
    if (down && (e.shift & shiftmask::Alt) && key >= '0' && key <= 'Z') {
        for (Control* c : f->Controls()) {
            const std::string& keys = c->AccessKeys();
            if (keys.empty() || !c->shown() || !c->effectively_enabled()) continue;
            for (char k : keys)
                if (std::toupper(static_cast<unsigned char>(k)) == key) {
                    c->on_access_key();
                    return;
                }
        }
    }
    Control* focus = f->focused_control();
    if (focus && (!focus->shown() || !focus->effectively_enabled())) focus = nullptr;
    if (f->KeyPreview || !focus) {
        if (down)
            f->Form_KeyDown(key, e.shift);
        else
            f->Form_KeyUp(key, e.shift);
        if (key == 0 || !f->loaded_ || !focus) {
            if (down && key != 0 && e.ch && f->loaded_) {
                int ch = e.ch;
                f->Form_KeyPress(ch);
            }
            if (down) context_help(*f, key);
            return;
        }
    }
    if (down && key == key::Tab) {
        f->focus_next();
        return;
    }
    if (down) {
        focus->on_key_down(key, e.shift);
        if (e.ch && f->loaded_) {
            int ch = e.ch;
            if (f->KeyPreview) f->Form_KeyPress(ch);
            if (ch && f->loaded_) focus->on_key_press(ch);
        }
        context_help(*f, key);
    } else {
        focus->on_key_up(key, e.shift);
    }
}

// F1 opens the window's help topic after the key's own handlers, as the classic runtime
// does, unless a KeyPreview handler swallowed it (set it to 0). Context 0: no help.
void Application::context_help(Form& f, int key) {
    if (key != key::F1 || !f.loaded_ || f.HelpContextID == 0 || HelpFile.empty()) return;
    HelpRequest r;
    r.file = HelpFile;
    r.context = f.HelpContextID;
    r.owner = f.host_window_;
    platform_.show_help(r);
}

// --- composition ------------------------------------------------------------------------------

void Application::compose() {
    std::map<WindowId, Rect> damage;
    for (Form* f : zorder_) {
        if (f->host_window_ == kNoWindow) continue;
        Rect d = f->collect_damage();
        Rect origin = f->host_window_ == fullscreen_host_ ? f->screen_rect_ : Rect{};
        if (!d.empty())
            damage[f->host_window_] =
                damage[f->host_window_].united(d.translated(origin.x, origin.y));
    }
    for (auto& [host, dirty] : host_dirty_) {
        if (!dirty) continue;
        Rect full = host == fullscreen_host_ ? Rect{0, 0, screen_width_px(), screen_height_px()}
                                             : platform_.window_rect(host);
        damage[host] = Rect{0, 0, full.width, full.height};
        dirty = false;
    }
    for (auto& [host, rect] : damage) {
        if (rect.empty()) continue;
        Image& frame = frames_[host];
        Size want = host == fullscreen_host_ ? Size{screen_width_px(), screen_height_px()}
                                             : Size{platform_.window_rect(host).width,
                                                    platform_.window_rect(host).height};
        if (frame.size() != want && host == fullscreen_host_ && spare_frame_.valid())
            if (Image spare = spare_frame_.get(); spare.size() == want) frame = std::move(spare);
        if (frame.size() != want) {
            frame.resize(want.width, want.height);
            rect = frame.rect();
        }
        rect = rect.intersected(frame.rect());
        if (rect.empty()) continue;
        auto origin_of = [&](const Form* f) {
            return host == fullscreen_host_ ? Point{f->screen_rect_.x, f->screen_rect_.y} : Point{};
        };
        // Composing starts at the topmost form that covers the whole rectangle (a form is
        // opaque): a full-screen pattern hides the main window, which then costs nothing.
        // The black backdrop is written only where no form covers it: a full-screen frame
        // is megabytes.
        auto first = zorder_.end();
        for (auto it = zorder_.begin(); it != zorder_.end(); ++it) {
            const Point o = origin_of(*it);
            if ((*it)->host_window_ == host &&
                Rect{o.x, o.y, (*it)->pixel_width(), (*it)->pixel_height()}.intersected(rect) ==
                    rect)
                first = it;
        }
        if (first == zorder_.end()) {
            frame.fill_rect(rect, 0);
            first = zorder_.begin();
        }
        for (auto it = first; it != zorder_.end(); ++it)
            if ((*it)->host_window_ == host) (*it)->compose(frame, origin_of(*it), rect);
        platform_.present(host, frame, {rect});
    }
}

void Application::present_now(Form&) {
    compose();
}

// --- screen, pointer and services ------------------------------------------------------------

int Application::screen_width_px() {
    return platform_.current_mode().width;
}
int Application::screen_height_px() {
    return platform_.current_mode().height;
}

void Application::SetScreenMousePointer(int p) {
    screen_pointer_ = p;
    update_cursor();
}

int Application::ShowCursor(bool show) {
    const bool was_visible = cursor_count_ >= 0;
    cursor_count_ += show ? 1 : -1;
    const bool visible = cursor_count_ >= 0;
    if (visible != was_visible) platform_.set_cursor_visible(visible);
    return cursor_count_;
}

void Application::update_cursor() {
    int shape = screen_pointer_;
    const Picture* icon = nullptr;
    if (shape == 0 && active_) {
        Form* f = active_;
        Control* c = f->control_at(last_pointer_);
        for (Control* k = c; k && shape == 0; k = k->container())
            if (k->MousePointer() != 0) shape = k->MousePointer(), icon = &k->MouseIcon();
        if (shape == 0) shape = f->MousePointer(), icon = &f->MouseIcon();
    }
    if (shape == current_cursor_ && icon == current_icon_) return;
    current_cursor_ = shape;
    current_icon_ = icon;
    if (shape == static_cast<int>(Cursor::Custom) && icon && icon->has_image())
        platform_.set_custom_cursor(*icon, icon->hotspot());
    else
        platform_.set_cursor(shape == static_cast<int>(Cursor::Custom) ? Cursor::Default
                                                                       : static_cast<Cursor>(shape),
                             nullptr, {});
}

std::string Application::Path() {
    std::string p = platform_.program_folder();
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

int Application::MsgBox(const std::string& text, int style, const std::string& title) {
    MessageBoxSpec spec;
    spec.title = title;
    spec.text = text;
    switch (style & 0x70) {
    case mb::Critical:
        spec.icon = MessageIcon::Critical;
        break;
    case mb::Question:
        spec.icon = MessageIcon::Question;
        break;
    case mb::Exclamation:
        spec.icon = MessageIcon::Exclamation;
        break;
    case mb::Information:
        spec.icon = MessageIcon::Information;
        break;
    default:
        break;
    }
    switch (style & 0x7) {
    case mb::OKCancel:
        spec.buttons = {{"OK", mb::OK, true, false}, {"Cancel", mb::Cancel, false, true}};
        break;
    case mb::YesNo:
        spec.buttons = {{"Yes", mb::Yes, true, false}, {"No", mb::No, false, true}};
        break;
    default:
        spec.buttons = {{"OK", mb::OK, true, true}};
        break;
    }
    if (style & mb::MsgBoxHelpButton) spec.buttons.push_back({"Help", mb::Help, false, false});
    spec.parent = fullscreen_host_;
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
        r.owner = fullscreen_host_;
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
