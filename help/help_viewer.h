#pragma once
// The viewer's side of the help requests: a topic opens in the main window or in the
// secondary one, replacing what it showed; quit closes both windows. The viewer itself
// goes on until its input ends.
#include "help/help_window.h"
#include "help/viewer_platform.h"
#include "runtime/application.h"

#include <string_view>

namespace vx::help {

class HelpViewer {
public:
    HelpViewer(Application& app, ViewerPlatform& platform) : app_(app), platform_(platform) {}

    void handle(const HelpRequest& request);
    // One line of the viewer's input: a request, or the program's window the viewer's
    // windows belong to; false when it holds neither (it is then ignored).
    bool handle_line(std::string_view line);
    // Handles the window events waiting now, then the close boxes used.
    void step();

    // The loaded windows, null when closed.
    HelpWindow* main_window() const { return app_.loaded_form<MainHelpWindow>(); }
    HelpWindow* secondary_window() const { return app_.loaded_form<SecondaryHelpWindow>(); }
    bool any_window_shown() const;

private:
    void close(HelpWindow* w);

    Application& app_;
    ViewerPlatform& platform_;
};

} // namespace vx::help
