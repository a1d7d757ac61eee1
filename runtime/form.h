#pragma once
// A screen: a window with a drawing surface of its own, its controls, and the classic event
// handlers as virtual functions (Form_Load, Form_Activate, ...). Loaded on first reference
// through Application::form<T>(), unloaded with Application::unload(); the next reference
// loads it afresh from its design defaults.
#include "control.h"
#include "keys.h"
#include "platform.h"
#include "surface.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class Application;
struct Layout;
struct LayoutNode;

enum class BorderStyle { None = 0, FixedSingle = 1, Sizable = 2, FixedDialog = 3 };

class Form : public Surface {
public:
    Form(Application& app, std::string name);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Application& app() const { return app_; }
    const std::string& Name() const { return name_; }

    // --- events (override in screens) -------------------------------------------------------
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_Paint() {}
    virtual void Form_Resize() {}
    virtual void Form_Unload(int& /*cancel*/) {}
    virtual void Form_KeyDown(int& /*key*/, int /*shift*/) {}
    virtual void Form_KeyPress(int& /*ch*/) {}
    virtual void Form_KeyUp(int& /*key*/, int /*shift*/) {}
    virtual void Form_MouseDown(int /*button*/, int /*shift*/, float /*x*/, float /*y*/) {}
    virtual void Form_MouseMove(int /*button*/, int /*shift*/, float /*x*/, float /*y*/) {}
    virtual void Form_MouseUp(int /*button*/, int /*shift*/, float /*x*/, float /*y*/) {}
    virtual void Form_Click() {}
    virtual void Form_DblClick() {}

    // --- showing ----------------------------------------------------------------------------
    void Show();
    // On the screen without becoming the active form: its Activate waits for the Show that
    // follows (a window up before the rest of the program has loaded).
    void ShowNoActivate();
    void Hide();
    // Composes and presents at once (the classic Refresh: paint now, not later).
    void Refresh();

    // --- properties -------------------------------------------------------------------------
    bool Visible() const { return visible_; }
    WindowState GetWindowState() const { return window_state_; }
    void SetWindowState(WindowState s);
    vx::BorderStyle GetBorderStyle() const { return border_style_; }
    void SetBorderStyle(vx::BorderStyle b) { border_style_ = b; }
    std::string Tag;
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string c);
    bool AutoRedraw() const { return auto_redraw_; }
    void SetAutoRedraw(bool a) { auto_redraw_ = a; }
    bool KeyPreview = false;
    bool ShowInTaskbar = true;
    // The system menu box. Without it the desktop's close request is refused, and a window
    // without it and without a caption has no title bar.
    bool ControlBox = true;
    bool StartUpCentred = false;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e) { enabled_ = e; }
    int MousePointer() const { return mouse_pointer_; }
    void SetMousePointer(int p);
    const Picture& MouseIcon() const { return mouse_icon_; }
    void SetMouseIcon(Picture p) { mouse_icon_ = std::move(p); }
    const Picture& Icon() const { return icon_; }
    void SetIcon(Picture p);
    const Picture& GetPicture() const { return picture_; }
    void SetPicture(Picture p);
    void Cls() override;
    int HelpContextID = 0;
    // Outer size and position in twips (screen coordinates).
    double Width() const;
    double Height() const;
    double Left() const;
    double Top() const;
    void SetWidth(double twips);
    void SetHeight(double twips);
    void Move(double left_twips, double top_twips);
    // Where the form's client area sits on the screen, in pixels.
    Rect screen_rect() const { return screen_rect_; }
    WindowId hWnd() const { return host_window_; }

    // --- controls ---------------------------------------------------------------------------
    // In load order, containers before what they hold: the classic Controls collection.
    const std::vector<Control*>& Controls() const { return control_order_; }
    Control* find_control(std::string_view name, int index = -1) const;
    template <class T> T& ctl(std::string_view name, int index = -1) const {
        return dynamic_cast<T&>(*require_control(name, index));
    }
    // Takes ownership; container null means the form itself.
    Control& add_control(std::unique_ptr<Control> c, Control* container = nullptr);
    // Sites a control that belongs to another (a button's own timer) without listing it in
    // Controls(): it reaches the form and the Application but is not part of the layout.
    void attach_internal(Control& c, Control* owner);
    // Builds the controls and form properties from a window layout embedded in the program
    // (see layout.h). Throws LayoutError on a malformed layout. The constructor already
    // loads the layout named like the form, when there is one.
    void load_layout(std::string_view layout_name);
    // Adds the control one block of a layout describes (without its children), inside
    // container; what the loader does for every block, for controls built in code.
    Control& add_layout_control(const Layout& layout, const LayoutNode& node, Control* container);
    // The keys of the layout's form section (see property_table.h); screens add none.
    static const PropertyTable<Form>& properties();
    // One (key, value) entry of the layout's form section; false for an unknown key.
    bool apply_property(const std::string& key, const std::string& value);

    // Binds the Click of every control of that name (each member of a control array) to a
    // handler taking the member's index, or to one taking nothing.
    template <class F> void on_click(std::string_view name, void (F::*handler)(int)) {
        for_each_named(name, [this, handler](Control& c) {
            c.Click = [this, handler, i = c.Index()] { (static_cast<F*>(this)->*handler)(i); };
        });
    }
    template <class F> void on_click(std::string_view name, void (F::*handler)()) {
        for_each_named(name, [this, handler](Control& c) {
            c.Click = [this, handler] { (static_cast<F*>(this)->*handler)(); };
        });
    }
    // Centres a control in the form's current scale, in single precision as the screens'
    // Activate handlers do.
    void centre_in_scale(Control& c);

    Control* focused_control() const { return focus_; }
    void set_focus(Control* c);
    // Moves the focus to the next control in tab order (the classic "{TAB}").
    void focus_next();

    // --- used by the Application ------------------------------------------------------------
    void invalidate_rect(Rect r); // form pixels
    void invalidate() { invalidate_rect({0, 0, pixel_width(), pixel_height()}); }
    Rect collect_damage();
    // Composes the form and its controls into target at origin, limited to clip.
    void compose(Image& target, Point origin, Rect clip);
    // The topmost control under p (form pixels) that takes the pointer, or null.
    Control* control_at(Point p) const;
    void place(Rect screen_rect, WindowId host) {
        if (take_place(screen_rect, host)) paint_picture();
    }
    bool loaded() const { return loaded_; }

private:
    friend class Application;
    Control* require_control(std::string_view name, int index) const;
    // Throws when no control has that name, so a misspelt binding fails at once.
    void for_each_named(std::string_view name, const std::function<void(Control&)>& fn);
    void compose_children(const std::vector<Control*>& list, Image& target, Point origin,
                          Rect clip);
    // place without painting the Picture: true when the size changed and the pixels start
    // over in the back colour, where the caller paints the Picture once they have their home.
    bool take_place(Rect screen_rect, WindowId host);
    void paint_picture();

    Application& app_;
    std::string name_;
    std::vector<std::unique_ptr<Control>> owned_;
    std::vector<Control*> control_order_;
    std::vector<Control*> top_level_;
    Control* focus_ = nullptr;
    Rect pending_damage_;
    bool visible_ = false;
    bool loaded_ = false;
    bool auto_redraw_ = false;
    bool enabled_ = true;
    WindowState window_state_ = WindowState::Normal;
    vx::BorderStyle border_style_ = vx::BorderStyle::Sizable;
    std::string caption_;
    int mouse_pointer_ = 0;
    Picture mouse_icon_;
    Picture icon_;
    Picture picture_;
    Rect screen_rect_{0, 0, 320, 240};
    WindowId host_window_ = kNoWindow;
};

} // namespace vx
