#pragma once
// Reading a WAV file for playback. Every backend decodes through this one reader, so a file
// that one of them refuses (missing, truncated, wrong header, empty, absurd sizes) is
// refused by all of them, with a reason, and never read past its end.
#include <cstdint>
#include <string>
#include <vector>

namespace vx {

enum class SampleFormat { U8, S16, S32, F32 }; // little-endian, interleaved

struct WavSound {
    int rate = 0;     // frames a second
    int channels = 0; // 1 to 8
    SampleFormat format = SampleFormat::S16;
    std::vector<uint8_t> samples; // whole frames only, never empty after a successful read

    int bytes_per_frame() const;
    size_t frames() const { return samples.size() / static_cast<size_t>(bytes_per_frame()); }
};

// Larger files are refused rather than read, and longer sounds rather than decoded (a player
// converts them to its own rate and width, which can multiply their size many times): a
// sound test needs seconds, not gigabytes.
constexpr uint64_t kMaxWavFileBytes = 256u << 20;
constexpr int kMaxWavSeconds = 600;

// Reads a PCM (8, 16, 24 or 32 bits; 24 is widened to 32) or 32-bit float WAV file. Empty
// string on success, else why the file cannot be played.
std::string read_wav(const std::string& path, WavSound& out);
// The same for a file already in memory.
std::string parse_wav(const std::vector<uint8_t>& file, WavSound& out);

} // namespace vx
