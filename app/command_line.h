#pragma once
// The program's options, for bench scripts and desktop shortcuts: start straight into a
// screen, with its options panel hidden, on a chosen monitor.
#include "net/endpoint.h"
#include "runtime/geometry.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct ScreenRow;

// A monitor as --monitor names it: its number (from 1, in the desktop's order) or its place.
struct MonitorChoice {
    int number = 0; // 0 when given by its place
    Rect place;
    friend bool operator==(const MonitorChoice&, const MonitorChoice&) = default;
};

// A calibration program to be driven by, instead of the splash: the remote patch screen.
// PGenerator is the one that connects to us: `where` is then where to listen.
struct RemoteRequest {
    enum class Protocol { Resolve, ArgyllWeb, PGenerator };
    Protocol protocol = Protocol::Resolve;
    net::Endpoint where;
    friend bool operator==(const RemoteRequest&, const RemoteRequest&) = default;
};

// The port a Resolve calibration program listens on unless told otherwise.
inline constexpr int kResolvePort = 20002;

struct CommandLine {
    enum class Request { Run, Help, Version };
    Request request = Request::Run;
    // The screen to start in instead of the splash and the main window; null for none.
    const ScreenRow* screen = nullptr;
    bool panel = true;
    std::optional<MonitorChoice> monitor;
    std::optional<RemoteRequest> remote;
};

// One line for the engineer: the option at fault and what it takes.
class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A calibration program as the tools entry's box takes it: one of the network options and
// its value, the dashes optional, the name in any case ("pgenerator 8585", "--resolve
// host"); throws CommandLineError.
RemoteRequest parse_remote_source(std::string_view text);

// Reads the arguments that follow the program's name; throws CommandLineError. Needs the
// screen table (register_program).
CommandLine parse_command_line(const std::vector<std::string>& args);

// The monitor of the list (in the desktop's order) that the choice names; throws
// CommandLineError listing the monitors there are.
Rect pick_monitor(const MonitorChoice& choice, const std::vector<Rect>& monitors);

// What --help prints: every option and the screens --screen takes.
std::string usage_text();

// The options the program takes ("--screen", ...), as --help, the man page and the README
// list them.
std::vector<std::string> option_names();

} // namespace vx
