/*
 * Turns a WAV file into interleaved samples plus the rate, channel count and sample format that
 * describe them. read_wav checks the file's kind and size before loading it, then hands the bytes
 * to parse_wav, which walks the chunks, has read_format vet the format, and fills the result only
 * once every check has passed. Failures travel up as text, with an empty string for success.
 */
#include "wav_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace vx {

namespace {

constexpr uint16_t kFormatPcm = 1, kFormatFloat = 3, kFormatExtensible = 0xFFFE;

uint16_t u16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t u32(const uint8_t* p) {
    // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

struct Format {
    uint16_t tag = 0, channels = 0, block_align = 0, bits = 0;
    uint32_t rate = 0;
};

std::string read_format(const uint8_t* p, uint32_t size, Format& f) {
    if (size < 16) return "its format chunk is too short";
    f.tag = u16(p);
    f.channels = u16(p + 2);
    f.rate = u32(p + 4);
    f.block_align = u16(p + 12);
    f.bits = u16(p + 14);
    // The extensible header names the real format in the first two bytes of its GUID.
    if (f.tag == kFormatExtensible) {
        if (size < 40) return "its extensible format chunk is too short";
        f.tag = u16(p + 24);
    }
    const bool pcm =
        f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool flt = f.tag == kFormatFloat && f.bits == 32;
    if (!pcm && !flt) return "its encoding is not plain PCM";
    if (f.channels < 1 || f.channels > 8) return "its channel count is out of range";
    if (f.rate < 1000 || f.rate > 384000) return "its sample rate is out of range";
    // 16-bit stereo must give 2 * 16 / 8 = 4. Channels and bits are known to be non-zero here, so
    // a match also rules out a zero block_align, by which parse_wav later divides.
    if (f.block_align != f.channels * f.bits / 8) return "its frame size does not match";
    return {};
}

// 24-bit frames become 32-bit ones (the low byte zero), which every mixer takes.
std::vector<uint8_t> widen_24(const uint8_t* p, size_t bytes) {
    // Three bytes become four, so 6 bytes in give 8 out. The source bytes fill the upper three,
    // which keeps the sign and scales the value by 256.
    std::vector<uint8_t> out(bytes / 3 * 4);
    for (size_t i = 0, o = 0; i + 3 <= bytes; i += 3, o += 4) {
        out[o] = 0;
        std::memcpy(&out[o + 1], p + i, 3);
    }
    return out;
}

} // namespace

int WavSound::bytes_per_frame() const {
    const int width = format == SampleFormat::U8 ? 1 : format == SampleFormat::S16 ? 2 : 4;
    return width * channels;
}

std::string parse_wav(const std::vector<uint8_t>& file, WavSound& out) {
    const size_t n = file.size();
    if (n == 0) return "the file is empty";
    if (n < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 ||
        std::memcmp(file.data() + 8, "WAVE", 4) != 0)
        return "it is not a WAV file";
    // The RIFF size may undercount (some writers leave it short or zero) but a larger one
    // means the file was cut off; one byte of missing end padding is forgiven.
    if (u32(file.data() + 4) > n - 8 + 1) return "the file is truncated";

    Format fmt;
    bool have_fmt = false;
    const uint8_t* data = nullptr;
    uint32_t data_size = 0;
    for (size_t pos = 12; pos + 8 <= n && !data;) {
        const uint8_t* chunk = file.data() + pos;
        const uint32_t size = u32(chunk + 4);
        // The loop condition guarantees pos + 8 <= n, so this subtraction cannot wrap, and a chunk
        // that passes lies wholly inside the file.
        if (size > n - pos - 8) return "the file is truncated";
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (std::string why = read_format(chunk + 8, size, fmt); !why.empty()) return why;
            have_fmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!have_fmt) return "its sound data comes before its format";
            data = chunk + 8;
            data_size = size;
        }
        // Chunks are padded to an even length: a size of 5 advances 8 + 5 + 1 = 14 bytes. If the
        // final pad byte is absent, pos passes n and the loop ends.
        pos += 8 + static_cast<size_t>(size) + (size & 1);
    }
    if (!have_fmt) return "it has no format chunk";
    if (!data) return "it has no sound data";
    if (data_size % fmt.block_align != 0) return "its sound data ends in a partial frame";
    if (data_size == 0) return "it holds no sound";
    // At 48000 frames a second the limit is 600 * 48000 = 28,800,000 frames; exactly that many
    // still passes.
    if (data_size / fmt.block_align > static_cast<uint64_t>(kMaxWavSeconds) * fmt.rate)
        return "it is longer than " + std::to_string(kMaxWavSeconds / 60) + " minutes";

    out.rate = static_cast<int>(fmt.rate);
    out.channels = fmt.channels;
    if (fmt.tag == kFormatFloat)
        out.format = SampleFormat::F32;
    else
        out.format = fmt.bits == 8    ? SampleFormat::U8
                     : fmt.bits == 16 ? SampleFormat::S16
                                      : SampleFormat::S32;
    // 24-bit sound was labelled S32 above, so its bytes must be widened to agree with
    // bytes_per_frame().
    if (fmt.bits == 24)
        out.samples = widen_24(data, data_size);
    else
        out.samples.assign(data, data + data_size);
    return {};
}

std::string read_wav(const std::string& path, WavSound& out) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return std::strerror(errno);
    if (!S_ISREG(st.st_mode)) return "not a file";
    if (static_cast<uint64_t>(st.st_size) > kMaxWavFileBytes)
        return "not a playable WAV file (the file is too large)";
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::strerror(errno);
    std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
    const size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    // A short read leaves a zero-filled tail; trimming it makes parse_wav judge only the bytes
    // that arrived.
    bytes.resize(got);
    std::string why = parse_wav(bytes, out);
    return why.empty() ? why : "not a playable WAV file (" + why + ")";
}

} // namespace vx
