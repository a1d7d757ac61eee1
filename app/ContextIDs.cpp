// Help: the requests to the help viewer, each with the help file and the owner window.
#include "app/ContextIDs.h"

#include "runtime/application.h"

namespace vx {

namespace {

constexpr char kSeparator = '/';

// Every request carries the owner and the help file as they are set now.
void send(HelpRequest::Command command, int context, std::string window = {}) {
    Application& app = Application::current();
    HelpRequest r;
    r.command = command;
    r.file = app.HelpFile;
    r.window = std::move(window);
    r.context = context;
    r.owner = mHelpOwner;
    app.platform().show_help(r);
}

} // namespace

WindowId mHelpOwner = kNoWindow;

std::string HelpFilePath(const std::string& folder) {
    // Whether a separator is needed is judged without trailing blanks; the path keeps them.
    const size_t last = folder.find_last_not_of(' ');
    const bool ends_with_separator = last != std::string::npos && folder[last] == kSeparator;
    return folder + (ends_with_separator ? "" : std::string(1, kSeparator)) + kHelpFileName;
}

void InitHelp(WindowId owner) {
    mHelpOwner = owner;
    Application& app = Application::current();
    app.HelpFile = HelpFilePath(app.Path());
}

void ShowHelp(int context) {
    send(HelpRequest::Command::Context, context);
}

// The classic call appends ">HlpWnd02" to the file; our requests name the window apart.
void ShowHelpWindow2(int context) {
    send(HelpRequest::Command::Context, context, kHelpWindow2);
}

// The classic quit passes an empty text as its data; the viewer needs nothing.
void CloseHelp() {
    send(HelpRequest::Command::Quit, 0);
}

} // namespace vx
