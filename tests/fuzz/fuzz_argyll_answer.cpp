// ArgyllCMS's web display answers as the poll reads them: the input is what the server sent,
// read as it arrives (not yet closed) and once the server has closed the connection.
#include "net/http_answer.h"
#include "patch_checks.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (bool closed : {false, true}) {
        const vx::net::HttpAnswer a = vx::net::read_http_answer(bytes, closed);
        using State = vx::net::HttpAnswer::State;
        if (a.state == State::Refused && a.error.empty()) std::abort();
        if (a.state != State::Complete) continue;
        if (a.body.size() > vx::net::kMaxHttpBody || a.status < 100 || a.status > 999) std::abort();
        if (const auto c = vx::net::parse_argyll_colour(a.body)) {
            if (c->bits != 8 || !vx::fuzz::codes_in_range(*c)) std::abort();
            // What is shown is reported back on the next poll exactly.
            if (vx::net::parse_argyll_colour(vx::net::hex_colour(*c)) != c) std::abort();
        }
    }
    return 0;
}
