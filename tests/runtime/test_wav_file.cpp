// The one WAV reader behind every sound backend: what it accepts, what it gives back, and
// that every broken file is refused with a reason rather than read past its end.
#include "runtime/wav_file.h"
#include "tests/support/wav_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vx::wav_file {
namespace {

namespace fs = std::filesystem;
using test::wav_bytes;
using test::WavHeader;

TEST(WavFile, ReadsPcmAndFloatAndWidensTwentyFourBits) {
    struct Case {
        const char* what;
        WavHeader header;
        std::vector<uint8_t> data;
        SampleFormat format;
        std::vector<uint8_t> samples;
    };
    const Case cases[] = {
        {"16-bit stereo",
         {1, 2, 44100, 16},
         {1, 2, 3, 4, 5, 6, 7, 8},
         SampleFormat::S16,
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"8-bit mono", {1, 1, 8000, 8}, {0x80, 0x90, 0x70}, SampleFormat::U8, {0x80, 0x90, 0x70}},
        {"24-bit mono",
         {1, 1, 48000, 24},
         {1, 2, 3, 4, 5, 6},
         SampleFormat::S32,
         {0, 1, 2, 3, 0, 4, 5, 6}},
        {"float mono",
         {3, 1, 44100, 32},
         {0, 0, 0x80, 0x3F},
         SampleFormat::F32,
         {0, 0, 0x80, 0x3F}},
    };
    for (const Case& c : cases) {
        WavSound wav;
        ASSERT_EQ(parse_wav(wav_bytes(c.data, c.header), wav), "") << c.what;
        EXPECT_EQ(wav.rate, static_cast<int>(c.header.rate)) << c.what;
        EXPECT_EQ(wav.channels, c.header.channels) << c.what;
        EXPECT_EQ(wav.format, c.format) << c.what;
        EXPECT_EQ(wav.samples, c.samples) << c.what;
    }
}

TEST(WavFile, SkipsOtherChunksAndTheirPadding) {
    std::vector<uint8_t> file = wav_bytes({9, 8, 7, 6});
    // A three-byte "LIST" chunk (padded to four) between the format and the data.
    const std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    file.insert(file.begin() + 36, list.begin(), list.end());
    const uint32_t riff = static_cast<uint32_t>(file.size() - 8);
    std::memcpy(&file[4], &riff, 4);
    WavSound wav;
    ASSERT_EQ(parse_wav(file, wav), "");
    EXPECT_EQ(wav.samples, (std::vector<uint8_t>{9, 8, 7, 6}));
    EXPECT_EQ(wav.frames(), 1u);
}

TEST(WavFile, EveryBrokenFileIsRefusedWithAReason) {
    for (const test::BrokenWav& b : test::broken_wavs()) {
        WavSound wav;
        EXPECT_NE(parse_wav(b.bytes, wav), "") << b.what;
    }
    // A partial last frame: three bytes of 16-bit stereo.
    WavSound wav;
    EXPECT_NE(parse_wav(wav_bytes({1, 2, 3}), wav), "");
}

TEST(WavFile, FilesAreCheckedBeforeTheyAreRead) {
    const fs::path dir = fs::path(::testing::TempDir()) / "vx-wav-file";
    fs::create_directories(dir);
    WavSound wav;
    EXPECT_NE(read_wav((dir / "missing.wav").string(), wav).find("No such file"),
              std::string::npos);
    EXPECT_NE(read_wav(dir.string(), wav).find("not a file"), std::string::npos);
    // Far too large to be a test sound: refused by its size, nothing read (sparse file).
    const fs::path huge = dir / "huge.wav";
    test::write_file(huge, wav_bytes({1, 2, 3, 4}));
    fs::resize_file(huge, kMaxWavFileBytes + 1);
    EXPECT_NE(read_wav(huge.string(), wav).find("too large"), std::string::npos);
    const fs::path good = dir / "good.wav";
    test::write_file(good, wav_bytes({1, 2, 3, 4}));
    EXPECT_EQ(read_wav(good.string(), wav), "");
    fs::remove_all(dir);
}

} // namespace
} // namespace vx::wav_file
