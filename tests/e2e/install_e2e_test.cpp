// The program installed the way a package installs it: into a fresh prefix, started through
// the link in bin/, it runs from its own folder there and its help viewer opens the help
// file installed beside it.
#include "harness/e2e_session.h"
#include "main_window_helpers.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace vx::e2e::install {
namespace {

namespace fs = std::filesystem;
constexpr int kW = 1024, kH = 768;

class InstallE2e : public ::testing::Test {
protected:
    void SetUp() override {
        prefix_ = session_.file_prefix() + "-prefix";
        fs::remove_all(prefix_);
        ChildProcess install;
        const std::string log = session_.file_prefix() + "-install.log";
        ASSERT_EQ(install.start({VX_CMAKE_COMMAND, "--install", VX_BUILD_DIR, "--prefix", prefix_},
                                {}, log, log),
                  "");
        const auto status = install.wait_for_exit(120s);
        ASSERT_TRUE(status && status->exited && status->code == 0) << read_file(log);
    }
    std::string prefix_;
    E2eSession session_;
};

TEST_F(InstallE2e, EverythingIsInPlaceAndTheInstalledProgramFindsItsHelp) {
    for (const char* file :
         {"bin/vexilune", "lib/vexilune/vexilune", "lib/vexilune/vexilune-help",
          "lib/vexilune/VexiluneHelp.HLP", "lib/vexilune/tone.wav", "lib/vexilune/music.wav",
          "share/applications/vexilune.desktop", "share/icons/hicolor/16x16/apps/vexilune.png",
          "share/icons/hicolor/48x48/apps/vexilune.png",
          "share/icons/hicolor/256x256/apps/vexilune.png", "share/man/man1/vexilune.1",
          "share/metainfo/org.vexilune.Vexilune.metainfo.xml"})
        EXPECT_TRUE(fs::exists(prefix_ + "/" + file)) << file;
    EXPECT_TRUE(fs::is_symlink(prefix_ + "/bin/vexilune"));

    ASSERT_EQ(session_.start_display({kW, kH, 24}), "");
    ASSERT_EQ(session_.start_program({prefix_ + "/bin/vexilune"}), "");
    ASSERT_TRUE(
        session_.wait_for_window([](const TopWindow& w) { return covers_screen(w, kW, kH); }, 20s))
        << session_.program_stderr();
    // The welcome topic opens at every start; its window takes the help file's title, and
    // a plain "Help" when the viewer found no file.
    const auto viewer = session_.wait_for_window(
        [](const TopWindow& w) {
            return !covers_screen(w, kW, kH) && w.width > 1 && !w.name.empty();
        },
        15s);
    ASSERT_TRUE(viewer) << session_.program_stderr();
    EXPECT_EQ(viewer->name, "Vexilune Help");
}

} // namespace
} // namespace vx::e2e::install
