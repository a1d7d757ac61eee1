// The sound test on the real program with SDL's disk audio driver, which writes what the
// program plays to a file at the real pace: after "Tone" the file holds tone.wav's samples,
// looped without a gap; after "Sound Off" nothing more of it.
#include "cpu_usage.h"
#include "harness/e2e_session.h"
#include "main_window_helpers.h"
#include "runtime/wav_file.h"
#include "screen_helpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

namespace vx::e2e::sound {
namespace {

namespace fs = std::filesystem;
constexpr int kW = 1024, kH = 768;

std::vector<int16_t> read_samples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<int16_t> s(bytes.size() / 2);
    std::memcpy(s.data(), bytes.data(), s.size() * 2);
    return s;
}

class SoundE2e : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(session_.start_display({kW, kH, 24}), "");
        audio_ = session_.file_prefix() + "-audio.raw";
        fs::remove(audio_);
        ASSERT_EQ(session_.start_program(
                      {VX_PROGRAM}, {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", audio_}}),
                  "");
        ASSERT_TRUE(main_window_alone(session_, kW, kH)) << session_.program_stderr();
    }
    void choose(int option) { choose_sound_option(session_, option, kW, kH); }

    E2eSession session_;
    std::string audio_;
};

TEST_F(SoundE2e, ToneLoopsSampleForSampleUntilSoundOff) {
    WavSound tone;
    const fs::path folder = fs::path(program_under_test(VX_PROGRAM)).parent_path();
    ASSERT_EQ(read_wav((folder / "tone.wav").string(), tone), "");
    ASSERT_EQ(tone.channels, 1);
    ASSERT_EQ(tone.rate, 44100);
    std::vector<int16_t> want(tone.frames());
    std::memcpy(want.data(), tone.samples.data(), tone.samples.size());

    choose(1);
    // The loading pause (about a second), then more than two seconds of tone, the last two
    // of them measured: a looping sound should cost next to nothing.
    std::this_thread::sleep_for(1500ms);
    const double cpu = cpu_percent_over(session_.program().pid(), 2000ms);
    std::cout << "CPU while the tone loops: " << cpu << " % of one core\n";
    std::this_thread::sleep_for(300ms);
    choose(3);
    const size_t at_stop = read_samples(audio_).size();
    std::this_thread::sleep_for(600ms);
    const std::vector<int16_t> out = read_samples(audio_);
    ASSERT_GT(out.size(), at_stop) << "the device stopped writing";

    // Stereo frames, both channels the tone's mono sample. The tone starts at 0, so its
    // first sound is its second sample.
    size_t i = 0;
    while (i < out.size() && out[i] == 0) i += 2;
    ASSERT_LT(i, out.size()) << "nothing was played";
    ASSERT_GE(i, 2u);
    size_t frame = i / 2 - 1, n = 0;
    for (; frame * 2 + 1 < out.size(); ++frame, ++n) {
        const int16_t w = want[n % want.size()];
        if (out[frame * 2] != w || out[frame * 2 + 1] != w) break;
    }
    EXPECT_GE(n, want.size() * 2) << "fewer than two whole loops of the tone";
    EXPECT_LE(frame * 2, at_stop + 44100 * 2 / 5) << "the tone went on after Sound Off";
    // After it, silence to the end.
    for (size_t k = frame * 2; k < out.size(); ++k)
        ASSERT_EQ(out[k], 0) << "sample " << k << " of " << out.size() << " after the tone";
}

} // namespace
} // namespace vx::e2e::sound
