// vexilune-help: the help viewer. Started by the program on its first help request with
// a pipe on its standard input (requests as in help/FORMAT.md); it ends when that input
// ends, which happens whenever the program ends, even when the program is killed.
//
// Started by hand as "vexilune-help FILE [CONTEXT]" it shows FILE at CONTEXT (the contents,
// 160, by default), ignores its input and ends when its windows are closed.
#include "help/help_pages.h"
#include "help/help_viewer.h"
#include "help/line_reader.h"
#include "platform/native_platform.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

int usage() {
    std::fprintf(stderr, "usage: vexilune-help [--monitor WxH+X+Y] [FILE [CONTEXT]]\n");
    return 2;
}

// The program's monitor, "WIDTHxHEIGHT+X+Y", as the program hands it over.
std::optional<vx::Rect> monitor_place(const char* text) {
    vx::Rect r;
    char rest = 0;
    if (std::sscanf(text, "%dx%d+%d+%d%c", &r.width, &r.height, &r.x, &r.y, &rest) != 4)
        return std::nullopt;
    return r;
}

} // namespace

int main(int argc, char** argv) {
    vx::attach_standard_streams();
    // Started by a program that runs on a chosen monitor: the viewer opens there too.
    std::optional<vx::Rect> monitor;
    if (argc >= 3 && std::string(argv[1]) == "--monitor") {
        monitor = monitor_place(argv[2]);
        if (!monitor) return usage();
        argv[2] = argv[0];
        argv += 2;
        argc -= 2;
    }
    if (argc > 3) return usage();
    int first_context = vx::help::kContentsContext;
    if (argc == 3) {
        char* end = nullptr;
        const long c = std::strtol(argv[2], &end, 10);
        if (*end || c < 1 || c > 2147483647L) return usage();
        first_context = static_cast<int>(c);
    }
    const bool standalone = argc >= 2;

    std::string error;
    auto real = vx::make_native_platform(error);
    if (!real) {
        std::fprintf(stderr, "vexilune-help: %s\n", error.c_str());
        return 1;
    }
    // A monitor that has gone since leaves the viewer under the pointer.
    for (const vx::Rect& m : real->monitors())
        if (monitor && m == *monitor) real->open_on_monitor(m);
    vx::help::ViewerPlatform platform(*real,
                                      [native = real.get()](vx::WindowId id, uint64_t owner) {
                                          native->set_foreign_owner(id, owner);
                                      });
    vx::Application app(platform);
    vx::help::HelpViewer viewer(app, platform);

    // Whatever arrives on the input, and its end, wakes the event loop.
    auto wake = [native = real.get()] { native->wake(); };
    std::unique_ptr<vx::help::LineReader> input;
    if (standalone) {
        vx::HelpRequest first;
        first.file = argv[1];
        first.context = first_context;
        viewer.handle(first);
    } else {
        input = std::make_unique<vx::help::LineReader>(STDIN_FILENO, wake);
    }

    for (;;) {
        while (input) {
            auto line = input->take();
            if (!line) break;
            if (!viewer.handle_line(*line))
                std::fprintf(stderr, "vexilune-help: ignored a request it does not know: %s\n",
                             line->c_str());
        }
        if (input && input->finished()) break;
        viewer.step();
        if (app.ended() || (standalone && !viewer.any_window_shown())) break;
        // Sleeps until a window event or a wake from the input, with or without a window
        // shown: an idle viewer takes no CPU.
        if (!input || !input->pending()) platform.wait();
    }
    return 0;
}
