#pragma once
// The program's one kind of button: push, check and option button, frame and options panel
// in a single control that paints itself into its own persistent image, tracks the pointer
// with a 25 ms timer and switches the other member of its option group off.
#include "runtime/control.h"
#include "runtime/event.h"
#include "runtime/surface.h"
#include "runtime/timer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vx {

// ButtonMode values; any other value behaves as Push except for the picture choice.
namespace button_mode {
constexpr int32_t Push = 0, Check = 1, Frame = 2, PushShowsPress = 3;
}

class MultiButton : public Control {
public:
    // A control placed afresh takes the "new" values; one read from a saved layout starts
    // from the saved defaults, which its entries then override.
    enum class Start { New, Saved };
    static constexpr const char* kTypeName = "MultiButton";
    static constexpr int kCheckInterval = 25; // ms between two looks for the pointer

    explicit MultiButton(std::string name, int index = -1, Start start = Start::New);
    ~MultiButton() override;

    // --- properties ---------------------------------------------------------------------------
    // Enabled is the Control's own; disabling greys caption and picture.
    void SetEnabled(bool e) override;
    const FontSpec& Font() const { return surface_.Font(); }
    void SetFont(const FontSpec& f);
    Colour ForeColor() const { return fore_; }
    void SetForeColor(Colour c);
    // The surface the control paints on (the classic hDC).
    Surface& hDC() { return surface_; }
    void SetMousePointer(int p);
    const Picture& GetPicture() const { return picture_; }
    const std::string& PictureName() const { return picture_name_; }
    // The name is what a saved layout records; pictures without one cannot be saved.
    void SetPicture(Picture p, std::string name = {});
    void SetPicture(const std::string& embedded_name);
    Colour BorderColor() const { return border_; }
    void SetBorderColor(Colour c);
    Colour FillColor() const { return fill_; }
    void SetFillColor(Colour c);
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string c);
    Colour HoverForeColor() const { return hover_fore_; }
    void SetHoverForeColor(Colour c);
    bool RedrawOnHover() const { return redraw_on_hover_; }
    void SetRedrawOnHover(bool r);
    Colour HoverFillColor() const { return hover_fill_; }
    void SetHoverFillColor(Colour c);
    Colour HoverBorderColor() const { return hover_border_; }
    void SetHoverBorderColor(Colour c);
    int32_t Alignment() const { return alignment_; }
    void SetAlignment(int32_t a);
    int32_t PictureAlignment() const { return picture_alignment_; }
    void SetPictureAlignment(int32_t a);
    Colour ActiveBorderColor() const { return active_border_; }
    void SetActiveBorderColor(Colour c);
    Colour ActiveForeColor() const { return active_fore_; }
    void SetActiveForeColor(Colour c);
    Colour ActiveFillColor() const { return active_fill_; }
    void SetActiveFillColor(Colour c);
    const std::string& MouseIconName() const { return mouse_icon_name_; }
    void SetMouseIcon(Picture p, std::string name = {});
    int32_t VerticalAlignment() const { return vertical_alignment_; }
    void SetVerticalAlignment(int32_t v);
    bool Value() const { return value_; }
    // Checking unchecks the group's other member; never raises Click.
    void SetValue(bool v);
    Colour CheckedBorderColor() const { return checked_border_; }
    void SetCheckedBorderColor(Colour c);
    Colour CheckedFillColor() const { return checked_fill_; }
    void SetCheckedFillColor(Colour c);
    Colour CheckedForeColor() const { return checked_fore_; }
    void SetCheckedForeColor(Colour c);
    int32_t ButtonMode() const { return button_mode_; }
    void SetButtonMode(int32_t m);
    const std::string& OptionName() const { return option_name_; }
    void SetOptionName(std::string n);
    const Picture& CheckedPicture() const { return checked_picture_; }
    const std::string& CheckedPictureName() const { return checked_picture_name_; }
    void SetCheckedPicture(Picture p, std::string name = {});
    void SetCheckedPicture(const std::string& embedded_name);
    Colour BackColor() const { return surface_.BackColor(); }
    void SetBackColor(Colour c);
    int16_t CornerRadius() const { return corner_radius_; }
    void SetCornerRadius(int16_t r);
    int32_t BorderStyle() const { return border_style_; }
    void SetBorderStyle(int32_t s);
    bool OwnerDrawn() const { return owner_drawn_; }
    void SetOwnerDrawn(bool o);

    // Repaints the control now.
    void Refresh() { RedrawControl(); }

    // --- saved layouts ----------------------------------------------------------------------
    // The entries a saved layout records, as (key, value text), in the fixed key order;
    // entries equal to their saved default are left out. Throws std::logic_error for a
    // picture that has no embedded name.
    std::vector<std::pair<std::string, std::string>> save_properties() const;
    const PropertyTable<Control>& properties() const override;
    bool apply_property(const std::string& key, const std::string& value) override;
    void loaded() override;

    // --- events for the host ----------------------------------------------------------------
    EventHandler<> MouseOut;
    // Raised instead of painting when OwnerDrawn: surface, control, MouseOver, MouseDown,
    // Value.
    EventHandler<Surface&, MultiButton&, bool, bool, bool> DrawButton;
    // A property was set (its name), so a layout being designed is marked as modified.
    EventHandler<const std::string&> PropertyChanged;

    // --- what the runtime asks of the control ---------------------------------------------
    bool is_container() const override { return true; }
    bool can_focus() const override { return true; }
    Surface* surface() override { return &surface_; }
    void sited() override;
    void on_unload() override;
    void on_mouse_move(int buttons, int shift, int x, int y) override;
    void on_mouse_down(int button, int shift, int x, int y) override;
    void on_mouse_up(int button, int shift, int x, int y) override;
    void on_click() override;
    void on_dbl_click() override;
    void on_access_key() override;
    void on_focus_enter() override;
    void on_shown() override;
    void on_resized() override;

private:
    struct Look {
        Colour outline;
        Colour fill;
        Colour caption;
        bool pressed;
        bool hover;
    };

    // Painting.
    void RedrawControl();
    Look current_look() const;
    const Picture* chosen_picture() const;
    void DrawBox(int x, int y, int w, int h, Colour outline, Colour fill);
    void FillSquareBox(int x, int y, int w, int h, Colour fill);
    void DrawTab(int x, int y, int w, int h, bool open_bottom, bool checked, Colour outline,
                 Colour fill, Colour base_colour);
    void DrawCaptionGap(int x0, int y0, int x1, int y1, Colour colour);
    void DrawCaption(const std::string& text, int x, int y, int w, int h, unsigned flags);
    void DrawPicture(const Picture& p);
    static Colour TranslateColor(Colour value);

    // Input.
    void DoClick();
    bool IsMouseOver() const;
    void UncheckSiblings();
    void on_check_tick();
    void start_check() { timCheck_.SetEnabled(true); }

    // Setters' common tail.
    void changed(const char* property, bool redraw);
    void set_colour(Colour& field, Colour c, const char* property, bool redraw);

    Surface surface_;
    vx::Timer timCheck_{"timCheck"};

    Colour fore_;
    Colour border_ = sys::ButtonShadow;
    Colour fill_ = sys::ButtonFace;
    std::string caption_ = "MultiButton";
    Colour hover_fore_ = sys::WindowText;
    bool redraw_on_hover_ = true;
    Colour hover_fill_ = sys::ButtonFace;
    Colour hover_border_ = sys::WindowText;
    int32_t alignment_ = 2;
    int32_t picture_alignment_ = 0;
    Colour active_border_ = 0x00FFFFFF;
    Colour active_fore_ = sys::WindowText;
    Colour active_fill_ = sys::ButtonFace;
    int32_t vertical_alignment_ = 1;
    bool value_ = false;
    Colour checked_border_ = sys::WindowBackground;
    Colour checked_fill_ = sys::ButtonFace;
    Colour checked_fore_ = sys::WindowText;
    int32_t button_mode_ = button_mode::Push;
    std::string option_name_;
    int16_t corner_radius_ = 0;
    int32_t border_style_ = 0;
    bool owner_drawn_ = false;
    Picture picture_;
    Picture checked_picture_;
    std::string picture_name_;
    std::string checked_picture_name_;
    std::string mouse_icon_name_;

    // Pointer state shared by painting and input.
    bool mMouseOver = false;
    bool mMouseDown = false;
    bool mInClick = false;

    bool font_set_ = false;
    // While a saved layout is read: entries wait here (index = key order) until loaded().
    bool loading_ = false;
    bool resized_while_loading_ = false;
    std::vector<std::optional<std::string>> pending_;
};

} // namespace vx
