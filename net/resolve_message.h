#pragma once
// The Resolve calibration protocol, as the generator's end reads it: the calibration program
// sends messages, each a 4-byte big-endian length and that many bytes of UTF-8 XML, and
// expects nothing back. Two forms of document are understood:
//   <calibration><color red= green= blue= bits=/><background .../><geometry x= y= cx= cy=/>
//   </calibration>
//   <calibration><shapes><rectangle><color .../><geometry .../></rectangle></shapes>
//   </calibration>
#include "net/patch.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vx::net {

// A document longer than this is refused (real ones are a few hundred bytes).
inline constexpr size_t kMaxResolveMessage = 16 * 1024;

// One document read: the patch, or why it was refused (one line for the status line).
struct ResolveResult {
    std::optional<Patch> patch;
    std::string error;
};

ResolveResult parse_resolve_document(std::string_view xml);

// Cuts the byte stream into documents. A length of 0 or over the limit cannot be skipped
// safely (the stream may be anything), so it breaks the stream: the connection is dropped.
class ResolveFramer {
public:
    void feed(std::string_view bytes) { buffer_.append(bytes); }
    // The next whole document, nothing while one is incomplete; once broken, nothing more.
    std::optional<std::string> next();
    bool broken() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Bytes of an incomplete message held.
    size_t pending() const { return buffer_.size(); }

private:
    std::string buffer_;
    std::string error_;
};

} // namespace vx::net
