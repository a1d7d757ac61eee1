// The sound test's two files: a steady 1 kHz tone and a short music loop, both 16-bit
// mono PCM that loop without a click (whole cycles, silence-free joins).
#include "assets.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

namespace vx::gen {

namespace {

constexpr int kRate = 44100;

bool write_wav(const std::string& path, const std::vector<int16_t>& samples, std::string& error) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    const auto data_bytes = static_cast<uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + data_bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(data_bytes);
    std::fwrite(samples.data(), 2, samples.size(), f);
    const bool ok = std::fclose(f) == 0;
    if (!ok) error = "cannot finish writing " + path;
    return ok;
}

std::vector<int16_t> tone() {
    // One second holds exactly 1000 cycles, so the loop joins seamlessly.
    std::vector<int16_t> s(kRate);
    for (int i = 0; i < kRate; ++i)
        s[static_cast<size_t>(i)] = static_cast<int16_t>(
            std::lround(0.5 * 32767 * std::sin(2 * std::numbers::pi * 1000.0 * i / kRate)));
    return s;
}

// A four-bar arpeggio (C, A minor, F, G) of soft plucked notes over 8 seconds; every note
// dies away before the next bar, so the loop's join is silent.
std::vector<int16_t> music() {
    const double chords[4][4] = {{261.63, 329.63, 392.00, 523.25},
                                 {220.00, 261.63, 329.63, 440.00},
                                 {174.61, 220.00, 261.63, 349.23},
                                 {196.00, 246.94, 293.66, 392.00}};
    const int note_len = kRate / 4; // eight notes a bar, two seconds a bar
    std::vector<double> mix(static_cast<size_t>(kRate) * 8, 0.0);
    for (int bar = 0; bar < 4; ++bar)
        for (int n = 0; n < 8; ++n) {
            const double f = chords[bar][n < 4 ? n : 7 - n];
            const int start = bar * 2 * kRate + n * note_len;
            for (int i = 0; i < note_len; ++i) {
                const double t = static_cast<double>(i) / kRate;
                const double env = std::exp(-6.0 * t) * (1.0 - static_cast<double>(i) / note_len);
                mix[static_cast<size_t>(start + i)] +=
                    env * (std::sin(2 * std::numbers::pi * f * t) +
                           0.3 * std::sin(4 * std::numbers::pi * f * t));
            }
        }
    std::vector<int16_t> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(mix[i] * 0.35 * 32767 / 1.3));
    return out;
}

} // namespace

bool write_sounds(const std::string& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return write_wav(folder + "/tone.wav", tone(), error) &&
           write_wav(folder + "/music.wav", music(), error);
}

} // namespace vx::gen
