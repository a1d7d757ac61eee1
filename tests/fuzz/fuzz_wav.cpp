// The WAV reader every sound backend decodes through: a sound it accepts holds whole
// frames of a format a player takes, and was read from within the file.
#include "runtime/wav_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> file(data, data + size);
    vx::WavSound sound;
    if (!vx::parse_wav(file, sound).empty()) return 0;
    if (sound.samples.empty() || sound.channels < 1 || sound.channels > 8 || sound.rate < 1000 ||
        sound.samples.size() % static_cast<size_t>(sound.bytes_per_frame()) != 0)
        std::abort();
    return 0;
}
