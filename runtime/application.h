#pragma once
// The runtime's global, the facade the screens see: loading and unloading forms, activation,
// the event loop and the services every screen uses (screen metrics, message boxes, ...).
// The parts it is made of each live in a file of their own: the forms and their z-order,
// the timer queue, the windows that host forms, the compositor, input routing and the
// mouse cursor.
#include "compositor.h"
#include "form.h"
#include "form_stack.h"
#include "input_router.h"
#include "message_box.h"
#include "mouse_cursor.h"
#include "platform.h"
#include "timer_queue.h"
#include "window_hosts.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace vx {

class Timer;

class Application {
public:
    explicit Application(Platform& platform);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one running Application (screens reach the global services through it).
    static Application& current();
    Platform& platform() { return platform_; }

    // --- forms ----------------------------------------------------------------------------
    // The form of type F, loading it (Form_Load) on first reference.
    template <class F> F& form() {
        if (auto* f = find_loaded(typeid(F))) return static_cast<F&>(*f);
        auto owned = std::make_unique<F>(*this);
        F& ref = *owned;
        adopt(typeid(F), std::move(owned));
        return ref;
    }
    template <class F> bool is_loaded() const { return find_loaded(typeid(F)) != nullptr; }
    template <class F> F* loaded_form() const { return static_cast<F*>(find_loaded(typeid(F))); }
    // Raises Form_Unload (which may cancel), hides the form and discards it once the
    // current event has been handled. No Deactivate is raised.
    void unload(Form& f);
    // The classic Forms collection, in load order.
    int FormsCount() const { return static_cast<int>(forms_.load_order().size()); }
    Form& FormsItem(int i) const { return *forms_.load_order().at(static_cast<size_t>(i)); }
    Form* ActiveForm() const { return active_; }
    // The shown forms, bottom to top.
    const std::vector<Form*>& shown_forms() const { return forms_.zorder(); }

    // --- event loop ---------------------------------------------------------------------------
    // Runs until End; returns the exit code.
    int run();
    // Handles every event waiting now and every timer due now, then composes (DoEvents).
    void DoEvents();
    // Runs the loop for ms of the platform's time (tests: virtual time, timers fire exactly
    // when due), then composes.
    void run_for(int ms);
    void End(int exit_code = 0);
    bool ended() const { return ended_; }
    int exit_code() const { return exit_code_; }
    // What a Quit or a closed main window does (the program's orderly shutdown); End by
    // default.
    std::function<void()> on_quit_request;
    // Composes every visible form and presents what changed.
    void compose();

    // --- screen and pointer -----------------------------------------------------------------
    int screen_width_px();
    int screen_height_px();
    double ScreenWidth() { return screen_width_px() * TwipsPerPixelX(); }
    double ScreenHeight() { return screen_height_px() * TwipsPerPixelY(); }
    static constexpr double TwipsPerPixelX() { return kTwipsPerPixel; }
    static constexpr double TwipsPerPixelY() { return kTwipsPerPixel; }
    // The global mouse pointer (Screen.MousePointer): overrides every form's while not 0.
    int ScreenMousePointer() const { return cursor_.screen_pointer(); }
    void SetScreenMousePointer(int p);
    // Classic counted show/hide of the pointer; returns the new count.
    int ShowCursor(bool show);
    // The count ShowCursor last returned (0 when every hide was matched by a show).
    int cursor_show_count() const { return cursor_.show_count(); }

    // --- services ---------------------------------------------------------------------------
    std::string Path();        // the program's folder, no trailing separator
    bool PrevInstance = false; // set by the start-up code from the single-instance lock
    std::string HelpFile;
    std::string Title = "Vexilune";
    int Major = 1, Minor = 0, Revision = 0;
    int MsgBox(const std::string& text, int style, const std::string& title);
    // With a help file and context, the box's Help button opens that topic and leaves the
    // box up, as the classic box does; the answer is the button that closed it. A bare file
    // name is looked up in the program's folder.
    int MsgBox(const std::string& text, int style, const std::string& title,
               const std::string& help_file, int context);
    void Beep();
    // Starts a program from an argument vector; empty on success, else why not.
    std::string Shell(const std::vector<std::string>& argv);
    double Timer();                                  // seconds since midnight
    static bool FileExists(const std::string& path); // the classic Dir test
    // Only "{TAB}" is understood: the focus moves on.
    void SendKeys(const std::string& keys);

    // --- used by forms, controls and timers ---------------------------------------------
    void show_form(Form& f, bool activating = true);
    void hide_form(Form& f);
    void form_changed_state(Form& f);
    // Gives a window the caption of the front-most form it shows (after a caption change).
    void retitle(WindowId host);
    void register_timer(vx::Timer* t);
    void unregister_timer(vx::Timer* t);
    uint64_t now() { return platform_.ticks_ms(); }
    void pointer_shape_changed() { update_cursor(); }
    void present_now(Form& f);

private:
    friend class InputRouter; // a press activates the form under the pointer
    Form* find_loaded(std::type_index t) const { return forms_.find(t); }
    void adopt(std::type_index t, std::unique_ptr<Form> f);
    void pump(int wait_ms);
    int idle_wait(uint64_t deadline);
    void dispatch(const Event& e);
    void window_state_event(const Event& e);
    void display_changed();
    void activate(Form* f);
    void activate_topmost();
    // The window a dialog shown now belongs to: the active form's, while it is on the
    // screen.
    WindowId dialog_owner() const;
    // Brings the form a disabled window waits for to the front (see the definition).
    void give_way_to_modal(WindowId host);
    void paint_uncovered(WindowId host);
    Rect full_screen_rect();
    void update_cursor();

    Platform& platform_;
    FormStack forms_;
    TimerQueue timers_;
    WindowHosts hosts_{platform_};
    Compositor compositor_{platform_, hosts_};
    MouseCursor cursor_{platform_};
    InputRouter input_{*this, forms_, hosts_};
    Form* active_ = nullptr;
    bool ended_ = false;
    int exit_code_ = 0;
};

} // namespace vx
