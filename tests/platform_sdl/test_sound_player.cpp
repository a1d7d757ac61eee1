#include "platform/sdl/sound_player.h"
#include "tests/support/wav_writer.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace vx::sdl::sound_player {
namespace {

namespace fs = std::filesystem;

using test::write_wav;

class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vx-sound-test-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_F(SoundPlayerTest, FilesThatCannotPlayAreReportedAndNothingPlays) {
    SoundPlayer player;
    // A good sound first, so each refusal is also seen to end what was looping.
    const fs::path good = dir_ / "good.wav";
    write_wav(good, std::vector<int16_t>(400, 1000));
    struct Case {
        std::string what;
        fs::path path;
        const char* why;
    };
    std::vector<Case> cases = {{"missing", dir_ / "missing.wav", "No such file"},
                               {"a folder", dir_, "not a file"}};
    for (const test::BrokenWav& b : test::broken_wavs()) {
        const fs::path file = dir_ / (std::to_string(cases.size()) + ".wav");
        test::write_file(file, b.bytes);
        cases.push_back({b.what, file, "not a playable WAV file"});
    }
    for (const Case& c : cases) {
        ASSERT_EQ(player.play_loop(good.string()), "");
        const std::string err = player.play_loop(c.path.string());
        EXPECT_NE(err.find(c.path.string()), std::string::npos) << c.what << ": " << err;
        EXPECT_NE(err.find(c.why), std::string::npos) << c.what << ": " << err;
        EXPECT_FALSE(player.looping()) << c.what;
    }
}

TEST_F(SoundPlayerTest, ARequestEndsTheLoopBeforeAnythingElseEvenWhenItFails) {
    const fs::path tone = dir_ / "tone.wav";
    write_wav(tone, std::vector<int16_t>(882, 5000));
    SoundPlayer player;
    ASSERT_EQ(player.play_loop(tone.string()), "");
    EXPECT_TRUE(player.looping());
    EXPECT_FALSE(player.play_loop((dir_ / "missing.wav").string()).empty());
    EXPECT_FALSE(player.looping());
    ASSERT_EQ(player.play_loop(tone.string()), "");
    player.stop();
    EXPECT_FALSE(player.looping());
    player.stop(); // stopping silence is harmless
    EXPECT_TRUE(player.beep());
}

TEST_F(SoundPlayerTest, WithoutASoundDeviceEverythingFailsPolitely) {
    setenv("SDL_AUDIODRIVER", "vx-no-such-driver", 1);
    const fs::path tone = dir_ / "tone.wav";
    write_wav(tone, std::vector<int16_t>(882, 5000));
    SoundPlayer player;
    const std::string err = player.play_loop(tone.string());
    EXPECT_NE(err.find("no sound"), std::string::npos) << err;
    EXPECT_FALSE(player.beep());
}

// The disk driver writes what the device plays to a file at the real pace.
class SoundOnDisk : public SoundPlayerTest {
protected:
    void SetUp() override {
        SoundPlayerTest::SetUp();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", out_.c_str(), 1);
    }
    std::vector<int16_t> played() {
        std::ifstream in(out_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<int16_t> s(bytes.size() / 2);
        std::memcpy(s.data(), bytes.data(), s.size() * 2);
        return s;
    }
    const std::string out_ =
        (fs::temp_directory_path() / ("vx-sound-out-" + std::to_string(getpid()) + ".raw"))
            .string();
    void TearDown() override {
        fs::remove(out_);
        SoundPlayerTest::TearDown();
    }
};

TEST_F(SoundOnDisk, TheFileLoopsSampleForSampleAndANewSoundCutsItAtOnce) {
    // Sound A counts 1, 2, 3 ... over 1001 samples (an odd length, so the loop does not
    // line up with the device's buffers); sound B is all negative.
    std::vector<int16_t> a(1001 * 2), b(700 * 2, -1234);
    for (size_t i = 0; i < a.size(); ++i) a[i] = static_cast<int16_t>(i + 1);
    write_wav(dir_ / "a.wav", a);
    write_wav(dir_ / "b.wav", b);
    {
        SoundPlayer player;
        ASSERT_EQ(player.play_loop((dir_ / "a.wav").string()), "");
        ASSERT_EQ(player.device_spec().format, AUDIO_S16SYS);
        ASSERT_EQ(player.device_spec().freq, 44100);
        ASSERT_EQ(player.device_spec().channels, 2);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_EQ(player.play_loop((dir_ / "b.wav").string()), "");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    const std::vector<int16_t> s = played();
    size_t i = 0;
    while (i < s.size() && s[i] == 0) ++i; // silence while the device was paused
    ASSERT_LT(i, s.size());
    // A from its first sample, looping, several times over.
    size_t loops = 0, n = 0;
    for (; i < s.size() && s[i] > 0; ++i, ++n) {
        ASSERT_EQ(s[i], a[n % a.size()]) << "sample " << i;
        if (n % a.size() == a.size() - 1) ++loops;
    }
    EXPECT_GE(loops, 3u);
    // Then B from its first sample (after at most a moment of silence while it loads),
    // with not one sample of A after it began.
    while (i < s.size() && s[i] == 0) ++i;
    ASSERT_LT(i, s.size());
    size_t b_samples = 0;
    for (; i < s.size() && s[i] != 0; ++i, ++b_samples) ASSERT_EQ(s[i], -1234) << "sample " << i;
    EXPECT_GT(b_samples, b.size());
}

// A mono sound at the device's rate reaches both channels sample for sample, extremes and
// all (no trip through floating point on the way).
TEST_F(SoundOnDisk, MonoPlaysExactlyOnBothChannels) {
    std::vector<int16_t> mono(997);
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = static_cast<int16_t>(i % 3 == 0 ? 32767 : i % 3 == 1 ? -32768 : 16383 - int(i));
    test::write_file(dir_ / "mono.wav", test::wav_bytes(test::s16_bytes(mono), {1, 1, 44100, 16}));
    {
        SoundPlayer player;
        ASSERT_EQ(player.play_loop((dir_ / "mono.wav").string()), "");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    const std::vector<int16_t> s = played();
    size_t i = 0;
    while (i < s.size() && s[i] == 0) ++i;
    ASSERT_LT(i, s.size());
    size_t frames = 0;
    for (; i + 1 < s.size() && (s[i] != 0 || s[i + 1] != 0); i += 2, ++frames) {
        ASSERT_EQ(s[i], mono[frames % mono.size()]) << "frame " << frames;
        ASSERT_EQ(s[i + 1], mono[frames % mono.size()]) << "frame " << frames;
    }
    EXPECT_GT(frames, mono.size() * 2);
}

} // namespace
} // namespace vx::sdl::sound_player
