#pragma once
// Looped WAV playback and the beep, through one SDL audio device that is opened on first
// use and paused whenever nothing sounds, so a quiet program wakes no audio thread.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vx::sdl {

class SoundPlayer {
public:
    SoundPlayer() = default;
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Ends the current loop at once, then loops the WAV file until stop() or the next
    // request. Empty string on success, else why the file cannot be played.
    std::string play_loop(const std::string& wav_path);
    void stop();
    bool looping() const { return !loop_.empty(); }

    // A short tone mixed over whatever plays. False when no audio device opens.
    bool beep();

    // SDL event type pushed when a beep has finished (the player pauses the device when
    // it sees it through handle_event); 0 before the device opens.
    Uint32 finished_event() const { return finished_event_; }
    // Pauses the device when nothing is left to play. Call with every SDL event.
    void handle_event(const SDL_Event& e);

    // The format sounds are converted to, valid once a sound has played.
    const SDL_AudioSpec& device_spec() const { return spec_; }

private:
    bool open_device(std::string& error);
    // Reads and converts a WAV file for the device; false with why set when it cannot.
    bool load(const std::string& wav_path, std::vector<Uint8>& samples, std::string& why);
    void end_loop(); // silences the loop without pausing the device
    // Converts samples of format from into the device's format; false with error set
    // when SDL cannot.
    bool convert(const SDL_AudioSpec& from, const Uint8* data, Uint32 length,
                 std::vector<Uint8>& out, std::string& error) const;
    void pause_if_silent();
    static void SDLCALL fill(void* self, Uint8* stream, int length);

    bool audio_ready_ = false;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    Uint32 finished_event_ = 0;
    // Shared with the audio thread; changed only with the device locked.
    std::vector<Uint8> loop_;
    size_t loop_pos_ = 0;
    std::vector<Uint8> once_;
    size_t once_pos_ = 0;
};

} // namespace vx::sdl
