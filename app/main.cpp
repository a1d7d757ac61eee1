// The program's entry: its options, the real platform, then the same start-up the tests drive.
#include "about/version_info.h"
#include "app/basMain.h"
#include "app/command_line.h"
#include "app/program.h"
#include "net/remote_session.h"
#include "platform/native_platform.h"
#include "platform/posix/posting_platform.h"
#include "remote/frmRemotePatch.h"
#include "remote/remote_start.h"
#include "runtime/application.h"
#include "runtime/font.h"
#include "runtime/layout.h"

#include <cstdio>

namespace {

int broken_layout(const vx::LayoutError& e) {
    // Built into the program, so a broken layout is a build fault: say where it is.
    std::fprintf(stderr, "vexilune: broken window layout: %s\n", e.what());
    return 2;
}

int wrong_option(const vx::CommandLineError& e) {
    std::fprintf(stderr, "vexilune: %s\n", e.what());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    vx::attach_standard_streams();
    vx::CommandLine line;
    try {
        // The screen names come from the table, so the options are read after it is filled
        // and before anything opens: a wrong option opens no window.
        vx::register_program();
        line = vx::parse_command_line({argv + 1, argv + argc});
    } catch (const vx::LayoutError& e) {
        return broken_layout(e);
    } catch (const vx::CommandLineError& e) {
        return wrong_option(e);
    }
    if (line.request == vx::CommandLine::Request::Help) {
        std::fputs(vx::usage_text().c_str(), stdout);
        return 0;
    }
    if (line.request == vx::CommandLine::Request::Version) {
        const vx::VersionInfo& v = vx::program_version();
        std::printf("%s %s\n", v.ProductName.c_str(), vx::full_version(v).c_str());
        return 0;
    }

    // A port to listen on is had before the display opens, so one that is taken or needs
    // privileges is refused like an option the program cannot follow.
    std::unique_ptr<vx::net::RemoteSession> session;
    if (line.remote) {
        std::string why;
        session = vx::make_remote_session(*line.remote, why);
        if (!session) {
            std::fprintf(stderr, "vexilune: --pgenerator: %s\n", why.c_str());
            return 2;
        }
    }
    // Finding fonts reads fontconfig's whole configuration; that overlaps the connection to
    // the display instead of delaying the splash.
    std::string error;
    auto platform = vx::make_native_platform(error, [] { vx::font_for(vx::FontSpec{}); });
    if (!platform) {
        std::fprintf(stderr, "vexilune: %s\n", error.c_str());
        return 1;
    }
    // A second copy is refused as always, options or not (Main keeps it from the screen too):
    // it opens nothing that was asked.
    const bool first_copy = platform->acquire_single_instance(vx::kInstanceName);
    if (line.monitor) {
        try {
            const vx::Rect monitor = vx::pick_monitor(*line.monitor, platform->monitors());
            if (first_copy) platform->open_on_monitor(monitor);
        } catch (const vx::CommandLineError& e) {
            return wrong_option(e);
        }
    }
    // Network sessions hand their news to the event loop through this door.
    vx::PostingPlatform posting(*platform, [native = platform.get()] { native->wake(); });
    const vx::frmRemotePatch::Poster post = [&posting](std::function<void()> call) {
        posting.post(std::move(call));
    };
    vx::SetRemoteOpener(vx::remote_opener(post));
    std::function<void(vx::Application&)> open_remote;
    if (session)
        open_remote = [&session, &post](vx::Application& a) {
            a.form<vx::frmRemotePatch>().Start(std::move(session), post);
        };
    try {
        vx::Application app(posting);
        vx::Main({line.screen, line.panel}, open_remote);
        return app.run();
    } catch (const vx::LayoutError& e) {
        platform->set_taskbar_hidden(false);
        return broken_layout(e);
    }
}
