#pragma once
// The status bar of the common controls: a strip along the bottom of its form (full width,
// its own height) holding text panels numbered from 1, each with a width, a bevel and an
// alignment; one panel may spring to take what the others leave. Setting a panel's text
// repaints that panel alone.
#include "runtime/controls/dock.h"
#include "runtime/controls/painted_control.h"

#include <string>
#include <vector>

namespace vx {

class StatusBar;

enum class PanelBevel { None = 0, Inset = 1, Raised = 2 };
enum class PanelAutoSize { None = 0, Spring = 1, Contents = 2 };

class StatusPanel {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string t);
    // In twips, as designed; Spring and Contents panels are wider when room or text asks.
    double Width() const;
    void SetWidth(double twips);
    double MinWidth() const;
    void SetMinWidth(double twips);
    PanelBevel Bevel() const { return bevel_; }
    void SetBevel(PanelBevel b);
    PanelAutoSize AutoSize() const { return auto_size_; }
    void SetAutoSize(PanelAutoSize a);
    int Alignment() const { return alignment_; } // 0 left, 1 centre, 2 right
    void SetAlignment(int a);

    // The keys a layout may give a panel.
    static const PropertyTable<StatusPanel>& properties();

private:
    friend class StatusBar;
    explicit StatusPanel(StatusBar& bar) : bar_(&bar) {}

    StatusBar* bar_;
    std::string text_;
    int width_ = 96; // pixels
    int min_width_ = 0;
    PanelBevel bevel_ = PanelBevel::Inset;
    PanelAutoSize auto_size_ = PanelAutoSize::None;
    int alignment_ = 0;
};

class StatusBar : public PaintedControl {
public:
    explicit StatusBar(std::string name, int index = -1);

    // Panels are numbered 1 to PanelCount(); throws std::out_of_range for any other number.
    StatusPanel& Panels(int i);
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    // Adds a panel at the end; returns it.
    StatusPanel& AddPanel();
    void SetPanelCount(int n);
    const FontSpec& Font() const { return font_; }
    void SetFont(const FontSpec& f);
    vx::Align Align() const { return align_; }
    void SetAlign(vx::Align a);
    // Where panel i lies in the bar, in the bar's pixels.
    Rect panel_rect(int i) const;

    const PropertyTable<Control>& properties() const override;
    // Panel<n><key> entries go to panel n's own keys, adding panels up to n.
    bool apply_property(const std::string& key, const std::string& value) override;
    void loaded() override { dock(*this, align_); }
    void on_form_resized() override { dock(*this, align_); }
    void on_resized() override;

protected:
    void paint() override;

private:
    friend class StatusPanel;
    void layout_changed();
    void text_changed(const StatusPanel& p);
    void paint_panel(size_t index);
    std::vector<Rect> compute_layout() const;
    int contents_width(const StatusPanel& p) const;

    std::vector<std::unique_ptr<StatusPanel>> panels_;
    std::vector<Rect> rects_;
    FontSpec font_;
    vx::Align align_ = vx::Align::Bottom;
};

} // namespace vx
