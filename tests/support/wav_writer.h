/*
 * Builds WAV files in memory and can write them to disk. wav_bytes lays a fixed 44-byte header
 * before the data, and write_wav and broken_wavs build on it. Most broken files are one good file
 * cut short or with a single header field overwritten at a fixed offset, so moving a field in
 * wav_bytes means changing those offsets too.
 */
#pragma once
// WAV files for tests: well-formed ones with chosen samples, and the broken kinds a player
// must refuse.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vx::test {

// Field order matters: tests fill it by position, so {1, 1, 8000, 8} is PCM, mono, 8000 Hz, 8
// bits.
struct WavHeader {
    uint16_t format = 1; // PCM
    uint16_t channels = 2;
    uint32_t rate = 44100;
    uint16_t bits = 16;
};

// The bytes of a WAV file holding data as its sound.
inline std::vector<uint8_t> wav_bytes(const std::vector<uint8_t>& data, WavHeader h = {}) {
    std::vector<uint8_t> out;
    auto put = [&](const void* p, size_t n) {
        out.insert(out.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    };
    // Numbers go out in the machine's own byte order, which matches WAV's on little-endian
    // machines.
    auto u32 = [&](uint32_t v) { put(&v, 4); };
    auto u16 = [&](uint16_t v) { put(&v, 2); };
    // Bytes in one frame: 2 * 16 / 8 = 4 by default.
    const auto block = static_cast<uint16_t>(h.channels * h.bits / 8);
    put("RIFF", 4);
    // Counts what follows this field: 44 header bytes less the first 8, plus the data.
    u32(static_cast<uint32_t>(36 + data.size()));
    put("WAVEfmt ", 8);
    u32(16);
    u16(h.format);
    u16(h.channels);
    u32(h.rate);
    u32(h.rate * block);
    u16(block);
    u16(h.bits);
    put("data", 4);
    u32(static_cast<uint32_t>(data.size()));
    put(data.data(), data.size());
    return out;
}

inline std::vector<uint8_t> s16_bytes(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> b(samples.size() * 2);
    std::memcpy(b.data(), samples.data(), b.size());
    return b;
}

// Replaces an existing file; the directory must already be there.
inline void write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A 16-bit stereo 44.1 kHz WAV file holding samples as they are.
inline void write_wav(const std::filesystem::path& path, const std::vector<int16_t>& samples) {
    write_file(path, wav_bytes(s16_bytes(samples)));
}

// Files no player can play, each named for what is wrong with it.
struct BrokenWav {
    const char* what;
    std::vector<uint8_t> bytes;
};

inline std::vector<BrokenWav> broken_wavs() {
    // 400 samples make 800 bytes of data; cutting 100 off the end leaves a header that still
    // promises 800.
    const std::vector<uint8_t> good = wav_bytes(s16_bytes(std::vector<int16_t>(400, 1000)));
    // Patches a copy, so each entry differs from the good file in one field.
    auto with_u32 = [&](size_t at, uint32_t v) {
        std::vector<uint8_t> b = good;
        std::memcpy(&b[at], &v, 4);
        return b;
    };
    auto with_u16 = [&](size_t at, uint16_t v) {
        std::vector<uint8_t> b = good;
        std::memcpy(&b[at], &v, 2);
        return b;
    };
    std::vector<uint8_t> text = {'R', 'I', 'F', 'F'};
    for (char c : std::string(" this is no sound at all, just some text.")) text.push_back(c);
    // The last entry has 1000 bytes a second, so its 601000 bytes last 601 seconds.
    return {
        {"zero length", {}},
        {"truncated in the header", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
        {"truncated in the data", std::vector<uint8_t>(good.begin(), good.end() - 100)},
        {"wrong header", text},
        {"not RIFF", with_u32(0, 0x46464952u + 1)},
        {"absurd data size", with_u32(40, 0xFFFFFFF0u)},
        {"absurd RIFF size", with_u32(4, 0x7FFFFFFFu)},
        {"absurd format size", with_u32(16, 0xFFFFFF00u)},
        {"no channels", with_u16(22, 0)},
        {"absurd channel count", with_u16(22, 60000)},
        {"zero sample rate", with_u32(24, 0)},
        {"absurd sample rate", with_u32(24, 0xFFFFFFFFu)},
        {"absurd sample width", with_u16(34, 0xFFFF)},
        {"compressed", with_u16(20, 2)},
        {"no sound data", wav_bytes({})},
        {"over ten minutes long",
         wav_bytes(std::vector<uint8_t>(1000 * 601, 0x80), {1, 1, 1000, 8})},
    };
}

} // namespace vx::test
