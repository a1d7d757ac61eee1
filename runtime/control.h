#pragma once
// A control on a form: placed in pixels inside its container (the form or a container
// control), drawn by the compositor, reached by the pointer and the keyboard through the
// Application. Placement properties speak the container's scale, as the classic runtime.
#include "event.h"
#include "font.h"
#include "geometry.h"
#include "image.h"
#include "picture.h"
#include "surface.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

class Form;
class Application;
template <class Root> class PropertyTable;

class Control {
public:
    Control(std::string type_name, std::string name, int index = -1);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // --- identity -------------------------------------------------------------------------
    const std::string& TypeName() const { return type_name_; }
    const std::string& Name() const { return name_; }
    int Index() const { return index_; } // -1 outside a control array
    Form* form() const { return form_; }
    Control* container() const { return container_; } // null when the form holds it
    const std::vector<Control*>& children() const { return children_; }

    // --- placement --------------------------------------------------------------------------
    // Pixels, relative to the container's client area.
    Rect bounds() const { return bounds_; }
    void set_bounds(Rect r);
    // Pixels relative to the form's client area, and on the screen.
    Rect form_bounds() const;
    Rect screen_bounds() const;
    // In the container's scale units.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void SetLeft(double v);
    void SetTop(double v);
    void SetWidth(double v);
    void SetHeight(double v);
    void Move(double left, double top);

    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    // True when shown on screen: visible, and every container too.
    bool shown() const;
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool e);
    // Enabled, and every container too: what input routing asks.
    bool effectively_enabled() const;
    std::string Tag;
    int TabIndex = 0;
    bool TabStop = true;
    int MousePointer() const { return mouse_pointer_; }
    void SetMousePointer(int p) { mouse_pointer_ = p; }
    const Picture& MouseIcon() const { return mouse_icon_; }
    void SetMouseIcon(Picture p) { mouse_icon_ = std::move(p); }
    // Characters that, pressed with Alt, raise on_access_key.
    const std::string& AccessKeys() const { return access_keys_; }
    void SetAccessKeys(std::string k) { access_keys_ = std::move(k); }

    // --- what the runtime asks of a kind of control -----------------------------------------
    virtual bool is_container() const { return false; }
    virtual bool takes_pointer() const { return true; } // lines and shapes let it through
    // Every pixel of the control's rectangle is its own: nothing behind it shows.
    virtual bool opaque() const { return false; }
    virtual bool can_focus() const { return false; }
    // Controls with a drawing surface of their own (its scale is the children's scale).
    virtual Surface* surface() { return nullptr; }
    // Draws the control at origin (its top-left corner in target), limited to clip.
    virtual void render(Image& target, Point origin, Rect clip);
    // Pixels changed since the last call, relative to the control (empty when none).
    virtual Rect take_damage();
    // Marks the whole control to be composed again.
    void invalidate();

    // --- input, in pixels relative to the control --------------------------------------------
    virtual void on_mouse_move(int buttons, int shift, int x, int y);
    virtual void on_mouse_down(int button, int shift, int x, int y);
    virtual void on_mouse_up(int button, int shift, int x, int y);
    virtual void on_click();
    virtual void on_dbl_click();
    virtual void on_key_down(int key, int shift);
    virtual void on_key_press(int ch);
    virtual void on_key_up(int key, int shift);
    virtual void on_access_key() { on_click(); }
    virtual void on_focus_enter() {}
    virtual void on_focus_leave() {}
    virtual void on_wheel(int /*notches*/) {}
    virtual void on_shown() {}
    virtual void on_resized() {}
    // The form's client area changed size (aligned controls follow it).
    virtual void on_form_resized() {}
    // Called once the control sits on its form (form() is set), before its layout entries.
    virtual void sited() {}
    // The form is unloading: stop timers and anything else that would outlive it.
    virtual void on_unload() {}

    // --- layout data ------------------------------------------------------------------------
    // The keys a window layout may give this kind of control (see property_table.h); each
    // kind's table extends its base's. The base knows placement, state and pointer keys.
    virtual const PropertyTable<Control>& properties() const;
    // Applies one (key, value) entry of a window layout through the table; false for a key
    // this kind does not know, std::invalid_argument for a malformed value.
    virtual bool apply_property(const std::string& key, const std::string& value);
    // After all entries of the control were applied.
    virtual void loaded() {}

    // --- events for the screen's handlers ---------------------------------------------------
    EventHandler<> Click;
    EventHandler<> DblClick;
    EventHandler<int, int, float, float> MouseDown; // Button, Shift, X, Y in the control's scale
    EventHandler<int, int, float, float> MouseMove;
    EventHandler<int, int, float, float> MouseUp;
    EventHandler<int&, int> KeyDown;
    EventHandler<int&> KeyPress;
    EventHandler<int&, int> KeyUp;

protected:
    // The surface whose scale the control's own pointer coordinates are given in: its own,
    // or else its container's.
    const Surface& event_scale() const;
    float event_x(int px) const;
    float event_y(int py) const;
    Application* app() const;
    // The container's scale, in which placement properties are given.
    const Surface& container_scale() const;

private:
    friend class Form;
    std::string type_name_;
    std::string name_;
    int index_;
    Form* form_ = nullptr;
    Control* container_ = nullptr;
    std::vector<Control*> children_;
    Rect bounds_;
    bool visible_ = true;
    bool enabled_ = true;
    int mouse_pointer_ = 0;
    Picture mouse_icon_;
    std::string access_keys_;
};

} // namespace vx
