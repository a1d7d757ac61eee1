// The program's dealings with the rest of the system: sound, the beep, the single-copy
// lock, outside programs and its own folder.
#include "launcher.h"
#include "sdl_platform.h"

#include <climits>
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

bool SdlPlatform::acquire_single_instance(const std::string& name) {
    return instance_lock_.acquire(name);
}

// Long enough for a desktop tool that cannot start (no session bus, no display, an unknown
// page) to say so by its exit status; short enough not to be felt.
constexpr int kLaunchWatchMs = 400;

std::string SdlPlatform::launch(const std::vector<std::string>& argv) {
    return sdl::launch_program(argv, kLaunchWatchMs);
}

std::string SdlPlatform::open_url(const std::string& url) {
    return sdl::launch_program({"xdg-open", url});
}

std::string SdlPlatform::program_folder() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n > 0) {
        std::string exe(path, static_cast<size_t>(n));
        const size_t slash = exe.rfind('/');
        if (slash != std::string::npos) return slash == 0 ? "/" : exe.substr(0, slash);
    }
    std::string folder;
    if (char* base = SDL_GetBasePath()) {
        folder = base;
        SDL_free(base);
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    }
    return folder.empty() ? "." : folder;
}

} // namespace vx
