// The PGenerator commands a client sends: the input is the byte stream, cut into commands by
// the framer, each read and answered; and read whole as one command.
#include "net/pgenerator_command.h"
#include "patch_checks.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void check(const vx::net::PGeneratorCommand& c) {
    using Kind = vx::net::PGeneratorCommand::Kind;
    const std::string answer = vx::net::pgenerator_answer(c);
    // Every answer ends once, at its end: the client can always tell where it stops.
    if (answer.find(vx::net::kPGeneratorEnd) != answer.size() - vx::net::kPGeneratorEnd.size())
        std::abort();
    if (c.kind == Kind::Refused && c.error.empty()) std::abort();
    if (c.kind != Kind::Pattern) return;
    const vx::net::Patch& p = c.patch;
    using vx::fuzz::codes_in_range;
    if (!codes_in_range(p.colour) || !p.background || !codes_in_range(*p.background) || !p.pixels)
        std::abort();
    const vx::net::PixelWindow& w = *p.pixels;
    constexpr int kMax = vx::net::kMaxPGeneratorPixels;
    if (w.width < 1 || w.height < 1 || w.width > kMax || w.height > kMax || w.x < 0 || w.y < 0 ||
        w.x > kMax || w.y > kMax)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check(vx::net::parse_pgenerator_command(bytes));
    vx::net::PGeneratorFramer framer;
    for (size_t at = 0; at < size; at += 7) {
        framer.feed(bytes.substr(at, 7));
        while (auto command = framer.next()) {
            if (command->find(vx::net::kPGeneratorEnd) != std::string::npos) std::abort();
            check(vx::net::parse_pgenerator_command(*command));
        }
    }
    return 0;
}
