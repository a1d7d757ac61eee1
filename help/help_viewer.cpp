/*
 * Passes requests to the two help windows and deals with their close boxes. A line goes through
 * handle_line to handle, which opens a topic or unloads both windows; step runs the waiting events
 * first and then hides the windows whose close box was used.
 */
#include "help/help_viewer.h"

#include "platform/help_protocol.h"

namespace vx::help {

void HelpViewer::handle(const HelpRequest& request) {
    if (request.command == HelpRequest::Command::Quit) {
        // Unloaded rather than hidden: the next request starts afresh, without a way back
        // into an earlier session.
        close(main_window());
        close(secondary_window());
        return;
    }
    HelpWindow& w = request.window.empty()
                        ? static_cast<HelpWindow&>(app_.form<MainHelpWindow>())
                        : static_cast<HelpWindow&>(app_.form<SecondaryHelpWindow>());
    w.open(request.file, request.context, request.window);
}

bool HelpViewer::handle_line(std::string_view line) {
    if (const auto owner = parse_owner(line)) {
        platform_.set_owner(*owner);
        return true;
    }
    const auto request = parse_request(line);
    if (request) handle(*request);
    return request.has_value();
}

void HelpViewer::step() {
    app_.DoEvents();
    // Hiding keeps the window loaded, and with it the way back, unlike Quit. An id that matches
    // neither window is passed over.
    for (WindowId id : platform_.take_close_requests())
        for (HelpWindow* w : {main_window(), secondary_window()})
            if (w && w->hWnd() == id) w->Hide();
}

bool HelpViewer::any_window_shown() const {
    for (HelpWindow* w : {main_window(), secondary_window()})
        if (w && w->Visible()) return true;
    return false;
}

// Accepts null, since Quit can come while a window is not loaded.
void HelpViewer::close(HelpWindow* w) {
    if (w) app_.unload(*w);
}

} // namespace vx::help
