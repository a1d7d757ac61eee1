#pragma once
// How the shell opens the remote patch screen, which lives above it: the program sets the
// opener once it knows how network sessions reach its event loop.
#include "app/command_line.h"

#include <functional>
#include <string>

namespace vx {

class Application;

// Opens the screen for the request: "" when it opened, else why not, in one line.
using RemoteOpener = std::function<std::string(Application&, const RemoteRequest&)>;

void SetRemoteOpener(RemoteOpener opener);
// Empty until the program sets one.
const RemoteOpener& GetRemoteOpener();

} // namespace vx
