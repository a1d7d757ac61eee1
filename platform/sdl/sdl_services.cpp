// The program's dealings with the rest of the system: sound, the beep and its own folder.
#include "platform/posix/programs.h"
#include "sdl_platform.h"

#include <unistd.h>

namespace vx {

void SdlPlatform::beep() {
    if (sound_->beep()) return;
    // No sound device: the terminal's bell is the next best thing.
    (void)!write(STDERR_FILENO, "\a", 1);
}

std::string SdlPlatform::play_sound_loop(const std::string& wav_path) {
    return sound_->play_loop(wav_path);
}

void SdlPlatform::stop_sound() {
    sound_->stop();
}

std::string SdlPlatform::program_folder() {
    if (std::string folder = posix::executable_folder(); !folder.empty()) return folder;
    std::string folder;
    if (char* base = SDL_GetBasePath()) {
        folder = base;
        SDL_free(base);
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    }
    return folder.empty() ? "." : folder;
}

} // namespace vx
