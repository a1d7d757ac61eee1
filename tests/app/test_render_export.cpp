// vexilune-render: every screen exported to a PNG equals what the screen shows, pixel for
// pixel; bad arguments give one line and status 2 and leave no file.
#include "app/PatternScreen.h"
#include "runtime/picture.h"
#include "screen_fixture.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Each test runs the VX_RENDER executable as a child process through render(), which hands back
// its exit status and stderr text. The PNG the child leaves is decoded by load() and compared with
// shown(), which opens the same screen inside the test process. The parameterised suite takes its
// names from the screen table, while the option tests run frmGeometry with fixed arguments. File
// names carry the process id, so test processes running at the same time do not share files.
extern char** environ;

namespace vx::render_export {
namespace {

namespace fs = std::filesystem;

// The status stays -1 when the child could not be spawned or did not exit normally, so it matches
// neither the 0 nor the 2 that the tests expect.
struct RenderRun {
    int status = -1;
    std::string err;
};

RenderRun render(std::vector<std::string> args) {
    args.insert(args.begin(), VX_RENDER);
    const std::string err_path =
        fs::temp_directory_path() / ("vx-render-err-" + std::to_string(getpid()));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // The pointers lead into the strings of args, so args must not change from here until the
    // spawn. That is why the program path is inserted first.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    RenderRun r;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // Waiting comes before the stderr file is read; otherwise the text could still be
        // incomplete.
        waitpid(pid, &status, 0);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream f(err_path);
    r.err.assign(std::istreambuf_iterator<char>(f), {});
    fs::remove(err_path);
    return r;
}

Image load(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<unsigned char> bytes(std::istreambuf_iterator<char>(f), {});
    std::string error;
    Picture p = load_png_memory(bytes.data(), bytes.size(), error);
    EXPECT_TRUE(p.has_image()) << error;
    return p.image();
}

// What the screen shows once opened, with its panel hidden as Shift hides it.
Image shown(const std::string& name, DisplayMode mode) {
    test::ScreenFixture f(mode);
    f.open(name);
    // A form that is not a PatternScreen, or has no visible panel, is captured as it opened; Shift
    // is sent only when there is a panel to hide.
    if (auto* s = dynamic_cast<PatternScreen*>(f.app.ActiveForm()))
        if (s->panel() && s->panel()->Visible()) f.key(key::Shift, shiftmask::Shift);
    return f.screen_image();
}

// The list is built before any test body runs, so the program has to be registered here for the
// screen table to have rows.
std::vector<std::string> toolbar_screens() {
    register_program();
    std::vector<std::string> names;
    for (const ScreenRow& r : screen_rows())
        if (r.info.toolbar >= 0 || r.tag != 0) names.push_back(r.name);
    return names;
}

class RenderExport : public ::testing::TestWithParam<std::string> {
protected:
    std::string out =
        fs::temp_directory_path() / ("vx-render-" + std::to_string(getpid()) + ".png");
    // Both sizes write to the same path, and this removal also runs when an ASSERT ends the test
    // early.
    void TearDown() override { fs::remove(out); }
};

TEST_P(RenderExport, ThePngEqualsTheScreenAtAnOddAndA4kSize) {
    for (DisplayMode mode : {DisplayMode{801, 601, 32, 60}, DisplayMode{3840, 2160, 32, 60}}) {
        const std::string size = std::to_string(mode.width) + "x" + std::to_string(mode.height);
        const RenderRun r = render({GetParam(), size, out});
        ASSERT_EQ(r.status, 0) << r.err;
        const Image png = load(out);
        const Image screen = shown(GetParam(), mode);
        ASSERT_EQ(png.width(), mode.width);
        ASSERT_EQ(png.height(), mode.height);
        // Differences are counted rather than asserted one by one: at 3840x2160 a wholly wrong
        // picture would otherwise report 8,294,400 failures.
        long wrong = 0;
        for (int y = 0; y < png.height(); ++y)
            for (int x = 0; x < png.width(); ++x) wrong += png.at(x, y) != screen.at(x, y);
        EXPECT_EQ(wrong, 0) << GetParam() << " at " << size;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, RenderExport, ::testing::ValuesIn(toolbar_screens()),
                         [](const auto& info) { return info.param; });

TEST(RenderExportOptions, ACaptionNamesTheScreenAndClicksPickOptions) {
    const std::string a =
        fs::temp_directory_path() / ("vx-render-a-" + std::to_string(getpid()) + ".png");
    const std::string b =
        fs::temp_directory_path() / ("vx-render-b-" + std::to_string(getpid()) + ".png");
    // The padded caption and the form name must both reach the geometry screen; apart from that,
    // the two runs differ only in --panel.
    ASSERT_EQ(render({"  geometry ", "1024x768", a, "--click", "optColour(1)"}).status, 0);
    ASSERT_EQ(render({"frmGeometry", "1024x768", b, "--click", "optColour(1)", "--panel"}).status,
              0);
    const Image red = load(a), with_panel = load(b);
    fs::remove(a);
    fs::remove(b);
    EXPECT_EQ(red.at(0, 10), RGB(255, 0, 0));
    EXPECT_EQ(red.at(512, 380), RGB(0, 0, 0));          // the panel is hidden
    EXPECT_EQ(with_panel.at(512, 380), RGB(0, 0, 128)); // and kept with --panel
}

TEST(RenderExportOptions, BadArgumentsGiveOneLineAndStatusTwoAndLeaveNoFile) {
    const fs::path dir = fs::temp_directory_path() / ("vx-render-bad-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string out = dir / "out.png";
    // Apart from the last, each case spoils one thing in an otherwise complete command line.
    const std::vector<std::vector<std::string>> cases = {
        {"frmNothing", "1024x768", out},
        {"frmGeometry", "0x768", out},
        {"frmGeometry", "99999x768", out},
        {"frmGeometry", "axb", out},
        {"frmGeometry", "1024x768", out, "--click", "optNothing"},
        {"frmGeometry", "1024x768", out, "--key", "F99"},
        {"frmGeometry", "1024x768", out, "--depth", "12"},
        {"frmGeometry", "1024x768", (dir / "no" / "such" / "folder.png").string()},
        {"frmGeometry"},
    };
    for (const auto& args : cases) {
        const RenderRun r = render(args);
        EXPECT_EQ(r.status, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.rfind("vexilune-render: ", 0), 0u) << r.err;
        // The folder is shared by all cases, so a file left by one would also fail those after it.
        EXPECT_TRUE(fs::is_empty(dir)) << "left behind after " << r.err;
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace vx::render_export
