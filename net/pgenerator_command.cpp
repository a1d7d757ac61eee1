/*
 * Cuts a byte stream into commands, reads each into a kind with a patch or an error, and words the
 * reply. PGeneratorFramer::next() yields the text before an end mark, parse_pgenerator_command()
 * classifies it, and pgenerator_answer() turns the outcome into text with the same end mark. Bad
 * input becomes a Refused result with a reason that goes back in the reply.
 */
#include "net/pgenerator_command.h"

#include <array>
#include <charconv>
#include <vector>

namespace vx::net {

namespace pgenerator_command {

// Thrown by the field readers so they can give up at any depth; parse_pgenerator_command() catches
// it and keeps the reason.
struct Refused {
    std::string why;
};

constexpr std::string_view kRectangle = "RGB=RECTANGLE", kRectangle10 = "RGB=RECTANGLE10bit";

std::string_view trimmed(std::string_view s) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    // A non-blank was found from the front, so the search from the back finds one too and the
    // length is at least 1: " ab " has first 1 and last 2, so two characters.
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// A command quoted for the status line: printable ASCII only, cut short.
std::string shown(std::string_view s) {
    std::string out;
    for (char c : s.substr(0, 40))
        out +=
            static_cast<unsigned char>(c) >= ' ' && static_cast<unsigned char>(c) < 0x7F ? c : '?';
    return out + (s.size() > 40 ? "..." : "");
}

// N whole numbers from lo to hi, separated by commas.
template <size_t N>
std::array<int, N> numbers(std::string_view field, const char* what, int lo, int hi) {
    std::array<int, N> out{};
    // field is eaten number by number; this keeps the whole text for the error message.
    const std::string_view given = field;
    const auto bad = [&] {
        return Refused{std::string(what) + " \"" + shown(given) + "\" is not " + std::to_string(N) +
                       " whole numbers from " + std::to_string(lo) + " to " + std::to_string(hi)};
    };
    for (size_t i = 0; i < N; ++i) {
        // The last number takes all that is left, so a surplus one is caught: for three numbers,
        // "1,2,3,4" leaves "3,4", which stops at the comma and fails the end test. "1,2" fails
        // earlier, for want of a second comma.
        const size_t comma = i + 1 < N ? field.find(',') : field.size();
        if (comma == std::string_view::npos) throw bad();
        const std::string_view part = field.substr(0, comma);
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out[i]);
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() || out[i] < lo ||
            out[i] > hi)
            throw bad();
        field.remove_prefix(i + 1 < N ? comma + 1 : comma);
    }
    return out;
}

CodeValues code_values(std::string_view field, const char* what, int bits) {
    // The upper bound follows the depth: 255 for 8 bits, 1023 for 10.
    const auto v = numbers<3>(field, what, 0, (1 << bits) - 1);
    return {v[0], v[1], v[2], bits};
}

// RGB=RECTANGLE[10bit];w,h;0;r,g,b;bg_r,bg_g,bg_b;x,y[;text]: the text is the sender's
// label for the patch, not shown.
Patch rectangle(std::string_view command, int bits) {
    std::vector<std::string_view> fields;
    // Stops after six fields, the first being the command's name. What follows the sixth semicolon
    // is the label; it stays in command unread, so it may hold semicolons itself.
    for (int i = 0; i < 6; ++i) {
        const size_t semi = command.find(';');
        if (semi == std::string_view::npos) {
            fields.push_back(command);
            command = {};
            break;
        }
        fields.push_back(command.substr(0, semi));
        command.remove_prefix(semi + 1);
    }
    if (fields.size() < 6)
        throw Refused{"RECTANGLE needs size;0;colour;background;place: " +
                      std::to_string(fields.size()) + " of 6 fields given"};
    // A size starts at 1, so an empty window is refused, while a place below may be 0.
    const auto size = numbers<2>(fields[1], "size", 1, kMaxPGeneratorPixels);
    if (fields[2] != "0")
        throw Refused{"RECTANGLE's third field is \"" + shown(fields[2]) + "\", not 0"};
    Patch p;
    p.colour = code_values(fields[3], "colour", bits);
    p.background = code_values(fields[4], "background", bits);
    const auto place = numbers<2>(fields[5], "place", 0, kMaxPGeneratorPixels);
    // The command gives the size before the place, but PixelWindow takes x and y first.
    p.pixels = PixelWindow{place[0], place[1], size[0], size[1]};
    return p;
}

} // namespace pgenerator_command

PGeneratorCommand parse_pgenerator_command(std::string_view command) {
    using namespace pgenerator_command;
    using Kind = PGeneratorCommand::Kind;
    // The length is measured before trimming, so blanks around the command count towards the
    // limit.
    if (command.size() > kMaxPGeneratorCommand)
        return {
            Kind::Refused, {}, "command of " + std::to_string(command.size()) + " bytes refused"};
    const std::string_view c = trimmed(command);
    if (c == "IS_ALIVE") return {Kind::IsAlive, {}, {}};
    if (c == "CMD:GET_QUANTIZATION_RANGE") return {Kind::QuantisationRange, {}, {}};
    try {
        // The longer name first: the 8-bit one is its prefix.
        if (c.substr(0, kRectangle10.size() + 1) == std::string(kRectangle10) + ";")
            return {Kind::Pattern, rectangle(c, 10), {}};
        // The semicolon is part of the comparison, so a bare "RGB=RECTANGLE" without fields ends
        // up as an unknown command.
        if (c.substr(0, kRectangle.size() + 1) == std::string(kRectangle) + ";")
            return {Kind::Pattern, rectangle(c, 8), {}};
    } catch (const Refused& r) {
        return {Kind::Refused, {}, r.why};
    }
    return {Kind::Refused, {}, "unknown command \"" + shown(c) + "\""};
}

// Kinds with a fixed reply return from the switch; Refused leaves it and sends its error text.
std::string pgenerator_answer(const PGeneratorCommand& c) {
    switch (c.kind) {
    case PGeneratorCommand::Kind::IsAlive:
        return "ALIVE" + std::string(kPGeneratorEnd);
    case PGeneratorCommand::Kind::Pattern:
        return "OK" + std::string(kPGeneratorEnd);
    case PGeneratorCommand::Kind::QuantisationRange:
        return "FULL" + std::string(kPGeneratorEnd);
    case PGeneratorCommand::Kind::Refused:
        break;
    }
    return "ERROR: " + c.error + std::string(kPGeneratorEnd);
}

// Gives one command per call, so a caller repeats it until it returns nothing: one read may have
// brought several commands. Once broken() holds, no more come out.
std::optional<std::string> PGeneratorFramer::next() {
    if (broken()) return std::nullopt;
    const size_t end = buffer_.find(kPGeneratorEnd);
    if (end == std::string::npos) {
        // The end's first byte may be the last one held: only the rest counts.
        if (buffer_.size() > kMaxPGeneratorCommand + 1) {
            error_ = "command longer than " + std::to_string(kMaxPGeneratorCommand) +
                     " bytes without its end";
            buffer_.clear();
        }
        return std::nullopt;
    }
    std::string command = buffer_.substr(0, end);
    // The end mark goes with its command, and the start of the next one stays in the buffer.
    buffer_.erase(0, end + kPGeneratorEnd.size());
    return command;
}

} // namespace vx::net
