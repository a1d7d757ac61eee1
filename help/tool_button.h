#pragma once
// A plain push button for the help window's button bar: a caption on a raised face,
// sunken while held, greyed while disabled. Raises Click.
#include "runtime/controls/painted_control.h"

#include <string>

namespace vx::help {

class ToolButton : public PaintedControl {
public:
    ToolButton(std::string name, std::string caption);

    const std::string& Caption() const { return caption_; }

    void on_mouse_down(int button, int shift, int x, int y) override;
    void on_mouse_up(int button, int shift, int x, int y) override;
    // A quick second click is one more click, not a double click.
    void on_dbl_click() override { on_click(); }

protected:
    void paint() override;

private:
    std::string caption_;
    bool held_ = false;
};

} // namespace vx::help
