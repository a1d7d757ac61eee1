#pragma once
// A window of the help viewer: a button bar (Contents, Back) over the reading area. It
// opens a help file at a context number, follows links within the file and keeps the
// way back. The viewer has two: its main window and one secondary window that a help
// file names (the tutorial's "HlpWnd02").
#include "help/page_view.h"
#include "help/tool_button.h"
#include "runtime/form.h"

#include <string>
#include <vector>

namespace vx::help {

class HelpWindow : public Form {
public:
    static constexpr int kBarHeight = 30;

    // Shows context of file; what the window showed until now is where Back returns to.
    // window_name is the secondary window's name as the request gave it ("" for the main
    // window): the file may give it a caption of its own.
    void open(const std::string& file, int context, const std::string& window_name = {});
    void follow(int context); // a link: another topic of the same file
    void back();
    void contents();

    bool can_go_back() const { return !history_.empty(); }
    const std::string& file() const { return current_.file; }
    int context() const { return current_.context; }
    PageView& page() { return *page_; }
    ToolButton& contents_button() { return *contents_; }
    ToolButton& back_button() { return *back_; }

    void Form_Load() override;
    // Backspace (or Alt+Left) goes back; Escape closes the window.
    void Form_KeyDown(int& key, int shift) override;

protected:
    HelpWindow(Application& app, std::string name, Rect placement);

private:
    struct Place {
        std::string file;
        int context = 0;
        int scroll = 0;
    };
    void go(Place next, bool remember);

    PageView* page_ = nullptr;
    ToolButton* contents_ = nullptr;
    ToolButton* back_ = nullptr;
    Place current_;
    bool showing_ = false;
    std::string window_name_;
    std::vector<Place> history_;
};

class MainHelpWindow final : public HelpWindow {
public:
    explicit MainHelpWindow(Application& app);
};

class SecondaryHelpWindow final : public HelpWindow {
public:
    explicit SecondaryHelpWindow(Application& app);
};

} // namespace vx::help
