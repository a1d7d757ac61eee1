/*
 * Turns window events into the handlers of one form or one of its controls. Mouse events go to the
 * form holding the capture, otherwise to the topmost one under the pointer, and a press is
 * remembered so that the release can be judged a click. Keys go to the active form, which may see
 * them before its focused control. Handlers can unload the form they run on, so loaded() is tested
 * again between steps.
 */
#include "input_router.h"

#include "application.h"
#include "form.h"
#include "form_stack.h"
#include "window_hosts.h"

#include <cctype>

namespace vx {

// Both pairs hold plain pointers, so this has to run before the form is freed. Form and control
// are cleared together because a null control alone means the form itself.
void InputRouter::forget(const Form& f) {
    if (capture_form_ == &f) capture_form_ = nullptr, capture_ = nullptr;
    if (press_form_ == &f) press_form_ = nullptr, press_target_ = nullptr;
}

// zorder runs bottom to top, so the reverse walk meets the topmost form first.
Form* InputRouter::form_at(WindowId w, Point p) const {
    const auto& zorder = forms_.zorder();
    for (auto it = zorder.rbegin(); it != zorder.rend(); ++it)
        if ((*it)->hWnd() == w && hosts_.bounds_in_host(**it).contains(p)) return *it;
    return nullptr;
}

// Controls get pixels relative to their own corner, while the form gets its user scale including
// the ScaleLeft and ScaleTop offset. Moves report the buttons held, presses and releases the one
// that changed.
void InputRouter::raise_mouse(Form& f, Control* c, const Event& e, Point fp) {
    if (c) {
        const Rect b = c->form_bounds();
        const int x = fp.x - b.x, y = fp.y - b.y;
        if (e.kind == EventKind::MouseMove)
            c->on_mouse_move(e.buttons, e.shift, x, y);
        else if (e.kind == EventKind::MouseDown)
            c->on_mouse_down(e.button, e.shift, x, y);
        else if (e.kind == EventKind::MouseUp)
            c->on_mouse_up(e.button, e.shift, x, y);
        return;
    }
    const auto ux =
        static_cast<float>(f.ScaleLeft() + f.ScaleX(fp.x, ScaleMode::Pixels, ScaleMode::User));
    const auto uy =
        static_cast<float>(f.ScaleTop() + f.ScaleY(fp.y, ScaleMode::Pixels, ScaleMode::User));
    if (e.kind == EventKind::MouseMove)
        f.Form_MouseMove(e.buttons, e.shift, ux, uy);
    else if (e.kind == EventKind::MouseDown)
        f.Form_MouseDown(e.button, e.shift, ux, uy);
    else if (e.kind == EventKind::MouseUp)
        f.Form_MouseUp(e.button, e.shift, ux, uy);
}

void InputRouter::mouse(const Event& e) {
    const Point hp{e.x, e.y};
    // While a button is held the capturing form keeps receiving events, even with the pointer
    // outside it.
    Form* f = capture_form_ && capture_form_->loaded() ? capture_form_ : form_at(e.window, hp);
    if (!f || !f->loaded()) return;
    const Point o = hosts_.origin(*f);
    const Point fp{hp.x - o.x, hp.y - o.y};
    last_pointer_ = fp;
    app_.update_cursor();
    if (!f->Enabled()) {
        if (e.kind == EventKind::MouseDown) app_.give_way_to_modal(e.window);
        return;
    }
    // A null capture_ is a real value here: the press began on the form's own surface, so the drag
    // stays with the form even over a control.
    Control* target = capture_form_ == f ? capture_ : f->control_at(fp);
    // A disabled control, or one in a disabled container, swallows the pointer.
    if (target && !target->effectively_enabled()) return;

    switch (e.kind) {
    case EventKind::MouseMove:
        raise_mouse(*f, target, e, fp);
        break;
    case EventKind::MouseWheel:
        if (target) target->on_wheel(e.wheel);
        break;
    case EventKind::MouseDown: {
        if (app_.ActiveForm() != f) app_.activate(f);
        if (!f->loaded()) return;
        capture_form_ = f;
        capture_ = target;
        if (target && target->can_focus()) f->set_focus(target);
        // Both presses must hit the same target. Clearing the press means a third quick press,
        // with clicks at 3, fails this test and counts as an ordinary MouseDown.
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
        raise_mouse(*f, target, e, fp);
        break;
    }
    case EventKind::MouseUp: {
        raise_mouse(*f, target, e, fp);
        // Capture lasts until the last button is up: if buttons is 3 and button is 1, then 3 & ~1
        // leaves 2 and the capture stays.
        if ((e.buttons & ~e.button) == 0) capture_form_ = nullptr, capture_ = nullptr;
        // The release that ends a double click has raised MouseUp by now, but must not raise a
        // Click as well.
        if (!f->loaded() || e.button != mouse::Left || double_pending_) {
            double_pending_ = false;
            return;
        }
        Control* under = f->control_at(fp);
        // Capture keeps target fixed during a drag, so the pointer is tested afresh. Releasing
        // over a child of target still counts as a click on it; a form click needs no control
        // underneath.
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

bool InputRouter::is_inside(Control* inner, Control* outer) {
    for (Control* c = inner; c; c = c->container())
        if (c == outer) return true;
    return false;
}

void InputRouter::key(const Event& e) {
    Form* f = app_.ActiveForm();
    if (!f || !f->loaded() || !f->Enabled()) return;
    const bool down = e.kind == EventKind::KeyDown;
    int key = e.key;
    // The first usable control in load order takes the key, and neither KeyDown nor KeyPress
    // follows.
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
    // A hidden or disabled control keeps the focus but gets no keys; the form receives them
    // instead.
    if (focus && (!focus->shown() || !focus->effectively_enabled())) focus = nullptr;
    if (f->KeyPreview || !focus) {
        if (down)
            f->Form_KeyDown(key, e.shift);
        else
            f->Form_KeyUp(key, e.shift);
        // Form_KeyDown takes key by reference, so setting it to 0 keeps the key from the control.
        // Without a usable focus the form also gets the KeyPress, and Tab ends here without moving
        // the focus.
        if (key == 0 || !f->loaded() || !focus) {
            if (down && key != 0 && e.ch && f->loaded()) {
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
        if (e.ch && f->loaded()) {
            int ch = e.ch;
            // The form's handler can change ch for the control, or set it to 0 to drop the
            // character.
            if (f->KeyPreview) f->Form_KeyPress(ch);
            if (ch && f->loaded()) focus->on_key_press(ch);
        }
        context_help(*f, key);
    } else {
        focus->on_key_up(key, e.shift);
    }
}

// F1 opens the window's help topic after the key's own handlers, as the classic runtime
// does, unless a KeyPreview handler swallowed it (set it to 0). Context 0: no help.
void InputRouter::context_help(Form& f, int key) {
    // The handlers have already run and may have unloaded the form.
    if (key != key::F1 || !f.loaded() || f.HelpContextID == 0 || app_.HelpFile.empty()) return;
    HelpRequest r;
    r.file = app_.HelpFile;
    r.context = f.HelpContextID;
    r.owner = f.hWnd();
    app_.platform().show_help(r);
}

} // namespace vx
