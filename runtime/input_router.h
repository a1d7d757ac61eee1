#pragma once
// Routes keys to the active form (KeyPreview first, then the focused control) and pointer
// events to the control under the pointer, with capture while a button is held and the
// classic Click and DblClick rules.
#include "geometry.h"
#include "platform.h"

namespace vx {

class Application;
class Control;
class Form;
class FormStack;
class WindowHosts;

class InputRouter {
public:
    InputRouter(Application& app, const FormStack& forms, const WindowHosts& hosts)
        : app_(app), forms_(forms), hosts_(hosts) {}

    void key(const Event& e);
    void mouse(const Event& e);
    // A form that goes holds no capture and no pending click.
    void forget(const Form& f);
    // Where the pointer was last seen, in pixels of the form it was over.
    Point last_pointer() const { return last_pointer_; }

private:
    Form* form_at(WindowId w, Point p) const;
    void context_help(Form& f, int key);
    static void raise_mouse(Form& f, Control* c, const Event& e, Point form_pt);
    static bool is_inside(Control* inner, Control* outer);

    Application& app_;
    const FormStack& forms_;
    const WindowHosts& hosts_;
    Form* capture_form_ = nullptr;
    Control* capture_ = nullptr;
    Form* press_form_ = nullptr;
    Control* press_target_ = nullptr;
    bool double_pending_ = false;
    Point last_pointer_{-1, -1};
};

} // namespace vx
