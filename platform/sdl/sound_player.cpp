/*
 * Plays one looping WAV sound and a synthesised beep through a single SDL audio device, which is
 * opened on first need. Both sounds are converted to the device's own format beforehand, so the
 * callback fill only copies the loop and mixes the beep over it. The two buffers and their
 * positions are shared with SDL's audio thread, so the other methods touch them under the device
 * lock. When a beep runs out, the callback posts an event, and handle_event then pauses the device
 * if no loop is playing.
 */
#include "sound_player.h"

#include "runtime/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vx::sdl {

namespace {

constexpr int kBeepHz = 880;
constexpr int kBeepMs = 150;

} // namespace

SoundPlayer::~SoundPlayer() {
    // The wait lasts at most 250 ms, in 10 ms steps. It ends early when the device is not playing,
    // since the callback would then no longer move once_pos_.
    if (device_) {
        // Let a beep that was just started finish: the program often beeps right
        // before it ends.
        for (int waited = 0; waited < kBeepMs + 100; waited += 10) {
            SDL_LockAudioDevice(device_);
            const bool sounding = once_pos_ < once_.size();
            SDL_UnlockAudioDevice(device_);
            if (!sounding || SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_PLAYING) break;
            SDL_Delay(10);
        }
        SDL_CloseAudioDevice(device_);
    }
    if (audio_ready_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Does nothing once a device is open. If only the device fails to open, audio_ready_ stays set: a
// later call retries the device without initialising the subsystem again, and the destructor still
// shuts it down.
bool SoundPlayer::open_device(std::string& error) {
    if (device_) return true;
    if (!audio_ready_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("no sound system: ") + SDL_GetError();
            return false;
        }
        audio_ready_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SoundPlayer::fill;
    want.userdata = this;
    // The device may choose another rate, format or channel count; spec_ receives what it really
    // uses, and convert and fill go by that. It starts paused, so callers must unpause it.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (!device_) {
        error = std::string("no sound device: ") + SDL_GetError();
        return false;
    }
    if (!finished_event_) {
        const Uint32 type = SDL_RegisterEvents(1);
        // SDL returns -1 when no event numbers are left; finished_event_ then stays unset and the
        // end of a beep posts nothing.
        if (type != static_cast<Uint32>(-1)) finished_event_ = type;
    }
    return true;
}

bool SoundPlayer::convert(const SDL_AudioSpec& from, const Uint8* data, Uint32 length,
                          std::vector<Uint8>& out, std::string& error) const {
    // Mono at the device's own rate and width is spread to every channel as it is: SDL's
    // converter goes through floats and may move a sample by a step.
    if (from.format == spec_.format && from.freq == spec_.freq && from.channels == 1 &&
        spec_.channels > 1) {
        const size_t width = SDL_AUDIO_BITSIZE(from.format) / 8, frames = length / width;
        out.resize(frames * width * spec_.channels);
        for (size_t f = 0; f < frames; ++f)
            for (size_t c = 0; c < spec_.channels; ++c)
                std::memcpy(&out[(f * spec_.channels + c) * width], data + f * width, width);
        return true;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, from.format, from.channels, from.freq, spec_.format, spec_.channels,
                          spec_.freq) < 0) {
        error = SDL_GetError();
        return false;
    }
    const Uint32 frame_in = SDL_AUDIO_BITSIZE(from.format) / 8 * from.channels;
    length -= length % frame_in; // a truncated last frame would shift every later one
    // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
    // times the input.
    out.assign(static_cast<size_t>(length) * (cvt.len_mult > 0 ? cvt.len_mult : 1), 0);
    std::memcpy(out.data(), data, length);
    cvt.buf = out.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return false;
    }
    out.resize(cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length);
    const size_t frame_out = SDL_AUDIO_BITSIZE(spec_.format) / 8 * spec_.channels;
    // Only whole output frames are kept; otherwise the loop would wrap in mid-frame and its
    // channels would shift on each round.
    out.resize(out.size() - out.size() % frame_out);
    return true;
}

std::string SoundPlayer::play_loop(const std::string& wav_path) {
    // The old loop ends before the new file is read, so it stays silent even when loading fails.
    end_loop();
    std::string why;
    std::vector<Uint8> samples;
    if (!load(wav_path, samples, why)) {
        pause_if_silent();
        return "Cannot play " + wav_path + ": " + why + ".";
    }

    SDL_LockAudioDevice(device_);
    loop_ = std::move(samples);
    loop_pos_ = 0;
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
    return {};
}

bool SoundPlayer::load(const std::string& wav_path, std::vector<Uint8>& samples, std::string& why) {
    WavSound wav;
    // The file is checked before the device opens: a bad file is a bad file with or
    // without a sound card.
    if (why = read_wav(wav_path, wav); !why.empty()) return false;
    if (!open_device(why)) return false;
    SDL_AudioSpec from{};
    from.freq = wav.rate;
    from.channels = static_cast<Uint8>(wav.channels);
    switch (wav.format) {
    case SampleFormat::U8:
        from.format = AUDIO_U8;
        break;
    case SampleFormat::S16:
        // WAV samples are little-endian, so the byte order is named here instead of taken from the
        // machine.
        from.format = AUDIO_S16LSB;
        break;
    case SampleFormat::S32:
        from.format = AUDIO_S32LSB;
        break;
    case SampleFormat::F32:
        from.format = AUDIO_F32LSB;
        break;
    }
    const bool ok =
        convert(from, wav.samples.data(), static_cast<Uint32>(wav.samples.size()), samples, why);
    if (ok && samples.empty()) why = "it holds no sound";
    return ok && !samples.empty();
}

// Leaves a beep in progress alone and the device running; pausing is up to the caller.
void SoundPlayer::end_loop() {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    loop_.clear();
    loop_pos_ = 0;
    SDL_UnlockAudioDevice(device_);
}

void SoundPlayer::stop() {
    end_loop();
    pause_if_silent();
}

bool SoundPlayer::beep() {
    std::string why;
    if (!open_device(why)) return false;
    // A sine with short fades, so it starts and ends without a click.
    SDL_AudioSpec mono{};
    mono.freq = 44100;
    mono.format = AUDIO_S16SYS;
    mono.channels = 1;
    // That gives 6615 samples, with fades of 220 samples (about 5 ms) at each end.
    const int n = mono.freq * kBeepMs / 1000, fade = mono.freq / 200;
    std::vector<Sint16> tone(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double envelope = std::min({1.0, double(i) / fade, double(n - 1 - i) / fade});
        tone[static_cast<size_t>(i)] = static_cast<Sint16>(
            std::lround(9000.0 * envelope * std::sin(2 * M_PI * kBeepHz * i / mono.freq)));
    }
    std::vector<Uint8> samples;
    if (!convert(mono, reinterpret_cast<const Uint8*>(tone.data()),
                 static_cast<Uint32>(tone.size() * sizeof(Sint16)), samples, why))
        return false;
    SDL_LockAudioDevice(device_);
    // A second beep replaces one still sounding and starts from the beginning.
    once_ = std::move(samples);
    once_pos_ = 0;
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SoundPlayer::handle_event(const SDL_Event& e) {
    if (finished_event_ && e.type == finished_event_) pause_if_silent();
}

// Checks both buffers afresh, because a loop or another beep may have started since the event was
// posted.
void SoundPlayer::pause_if_silent() {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    const bool silent = loop_.empty() && once_pos_ >= once_.size();
    SDL_UnlockAudioDevice(device_);
    if (silent) SDL_PauseAudioDevice(device_, 1);
}

// Runs on SDL's audio thread with the device lock already held, so it takes none itself.
void SDLCALL SoundPlayer::fill(void* self, Uint8* stream, int length) {
    auto& p = *static_cast<SoundPlayer*>(self);
    const auto len = static_cast<size_t>(length);
    std::memset(stream, p.spec_.silence, len);
    if (!p.loop_.empty()) {
        for (size_t done = 0; done < len;) {
            const size_t n = std::min(len - done, p.loop_.size() - p.loop_pos_);
            std::memcpy(stream + done, p.loop_.data() + p.loop_pos_, n);
            done += n;
            // Short loops may wrap several times per call: with 1000 bytes, position 900 and 4096
            // wanted, it copies 100, three times 1000, then 996, and stops at position 996.
            p.loop_pos_ = (p.loop_pos_ + n) % p.loop_.size();
        }
    }
    if (p.once_pos_ < p.once_.size()) {
        const size_t n = std::min(len, p.once_.size() - p.once_pos_);
        SDL_MixAudioFormat(stream, p.once_.data() + p.once_pos_, p.spec_.format,
                           static_cast<Uint32>(n), SDL_MIX_MAXVOLUME);
        p.once_pos_ += n;
        // Reached once per beep, as the position then equals the size and the outer test fails
        // from the next call on.
        if (p.once_pos_ >= p.once_.size() && p.finished_event_) {
            SDL_Event e{};
            e.type = p.finished_event_;
            SDL_PushEvent(&e);
        }
    }
}

} // namespace vx::sdl
