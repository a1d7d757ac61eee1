// Windows' own tools behind the tools sub-menu and the modes screen's exit: the control
// panel's pages through rundll32, "mailto:" through the shell, and the system information
// tool's file name from the real registry (wine's, when the tests run there).
#include "app/registry.h"
#include "test_main_fixture.h"

// After our names: windows.h defines HKEY_LOCAL_MACHINE and ERROR_SUCCESS as macros.
#include <windows.h>

#include <string>
#include <vector>

namespace vx::test::windows_tools {
namespace {

using Launches = std::vector<std::vector<std::string>>;

TEST(WindowsTools, EntriesStartTheControlPanelPages) {
    const struct {
        const char* name;
        int entry;
        Launches launches;
    } cases[] = {
        {"System Properties",
         9,
         {{"/usr/bin/rundll32.exe", "shell32.dll,Control_RunDLL", "sysdm.cpl,,0"}}},
        {"Sound Properties",
         11,
         {{"/usr/bin/rundll32.exe", "shell32.dll,Control_RunDLL", "mmsys.cpl", "@1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindowFixture f;
        f.platform.installed_programs = {"rundll32.exe"};
        f.start();
        f.click_tool(c.entry);
        EXPECT_EQ(f.platform.launches(), c.launches);
        EXPECT_TRUE(f.platform.message_boxes().empty());
    }
}

// The shell opens the address; whatever it answers, the program shows no box of its own.
TEST(WindowsTools, MailGoesToTheShell) {
    MainWindowFixture f;
    f.start();
    f.click_tool(13);
    EXPECT_TRUE(f.platform.launches().empty());
    EXPECT_EQ(f.platform.urls(), std::vector<std::string>{"mailto:" VX_SUPPORT_ADDRESS});
    EXPECT_TRUE(f.platform.message_boxes().empty());
    EXPECT_EQ(f.main().GetWindowState(), WindowState::Minimized);
}

// The key the launcher reads first, written into the machine's registry for the test and
// removed after it. The test shards run side by side on one registry: each test holds the
// machine-wide lock for it, or one shard's clean-up removes the key another just wrote.
class RealRegistry : public ::testing::Test {
protected:
    static constexpr const char* kKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
    void SetUp() override {
        lock_ = CreateMutexA(nullptr, FALSE, "Local\\vexilune-tests-registry");
        ASSERT_NE(lock_, nullptr);
        ASSERT_NE(WaitForSingleObject(lock_, 60000), WAIT_TIMEOUT);
    }
    void TearDown() override {
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kKey);
        if (lock_) ReleaseMutex(lock_), CloseHandle(lock_);
    }
    HANDLE lock_ = nullptr;
    void write_path(const std::string& path) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, "PATH", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                       static_cast<DWORD>(path.size() + 1));
        RegCloseKey(key);
    }
};

TEST_F(RealRegistry, SystemInfoStartsTheToolItsKeyNames) {
    write_path("C:\\Tools\\msinfo32.exe");
    MainWindowFixture f;
    f.start();
    f.click_tool(10);
    EXPECT_EQ(f.platform.launches(), (Launches{{"C:\\Tools\\msinfo32.exe"}}));
    EXPECT_EQ(f.main().GetWindowState(), WindowState::Minimized);
}

TEST_F(RealRegistry, NoKeyGivesTheMessage) {
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kKey);
    MainWindowFixture f;
    f.start();
    f.click_tool(10);
    EXPECT_TRUE(f.platform.launches().empty());
    ASSERT_EQ(f.platform.message_boxes().size(), 1u);
    EXPECT_EQ(f.platform.message_boxes()[0].text,
              "Advanced System Information Is Unavailable On This Computer");
}

} // namespace
} // namespace vx::test::windows_tools
