#pragma once
// The PGenerator protocol, as the generator's end reads it: a client (HCFR, Calman-style
// programs) sends commands over TCP, each ended by the bytes 0x02 0x0D, and waits for an
// answer to each, ended the same way. Understood:
//   IS_ALIVE                                            answered ALIVE
//   RGB=RECTANGLE;w,h;0;r,g,b;bg_r,bg_g,bg_b;x,y;text   an 8-bit window of w x h pixels at
//   RGB=RECTANGLE10bit;...                              x,y over a background (10-bit codes)
//   CMD:GET_QUANTIZATION_RANGE                          answered FULL: codes go out as sent
// Patterns are answered OK; anything else gets an ERROR answer, so no client waits in vain.
// Discovery is a UDP datagram "Who is a PGenerator" to port 1977, answered by an
// identification.
#include "net/patch.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vx::net {

inline constexpr std::string_view kPGeneratorEnd = "\x02\r";
// The protocol's own port (below 1024, so listening on it needs privileges).
inline constexpr int kPGeneratorPort = 85;
inline constexpr int kPGeneratorDiscoveryPort = 1977;
inline constexpr std::string_view kPGeneratorProbe = "Who is a PGenerator";
// What a generator answers a probe with: the words clients look for, then our name.
inline constexpr std::string_view kPGeneratorIdentity = "I am a PGenerator Vexilune";
// A command longer than this is refused (real ones are under a hundred bytes).
inline constexpr size_t kMaxPGeneratorCommand = 1024;
// A window's size and place, in pixels, as the layouts limit them.
inline constexpr int kMaxPGeneratorPixels = 16384;

struct PGeneratorCommand {
    enum class Kind { IsAlive, Pattern, QuantisationRange, Refused };
    Kind kind = Kind::Refused;
    Patch patch;       // Pattern
    std::string error; // Refused: why, one line for the status line
};

// One command, without its ending bytes.
PGeneratorCommand parse_pgenerator_command(std::string_view command);

// The answer to a command, with its ending bytes.
std::string pgenerator_answer(const PGeneratorCommand& c);

// Cuts the byte stream into commands. One that grows past the limit without its end cannot
// be told from the next, so it breaks the stream: the connection is dropped.
class PGeneratorFramer {
public:
    void feed(std::string_view bytes) { buffer_.append(bytes); }
    // The next whole command without its end, nothing while one is incomplete; once broken,
    // nothing more.
    std::optional<std::string> next();
    bool broken() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    std::string buffer_;
    std::string error_;
};

} // namespace vx::net
