// The system information launcher over a registry held in memory, and over the desktop
// backend that names the first system information tool installed.
#include "app/registry.h"
#include "test_main_fixture.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace vx::test::system_info {
namespace {

// The first key's PATH value names the program itself. The second key's MSINFO value names a
// folder, and /MSINFO32.EXE is added to it to get the program.
const std::string kMsinfo = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string kLocation = "SOFTWARE\\Microsoft\\Shared Tools Location";
const char* kUnavailable = "Advanced System Information Is Unavailable On This Computer";

class SystemInfoTest : public MainWindowTest {
protected:
    SystemInfoTest() {
        // The raw pointer is taken before the move, because owned is null afterwards and the tests
        // still need to fill the registry.
        auto owned = std::make_unique<MemoryRegistry>();
        registry = owned.get();
        UseRegistry(std::move(owned));
    }
    // The installed registry outlives a single fixture, so it is taken out here; otherwise the
    // next test would read this one's keys.
    ~SystemInfoTest() override { UseRegistry(nullptr); }

    bool read(const std::string& path, const std::string& name, std::string& value) {
        return main().GetKeyValue(HKEY_LOCAL_MACHINE, path, name, value);
    }
    // Expects exactly one box since the platform was created, so it fits only a test's first
    // failure. An ASSERT here leaves this helper alone, and the calling test runs on.
    void expect_unavailable() {
        ASSERT_EQ(platform.message_boxes().size(), 1u);
        const MessageBoxSpec& box = platform.message_boxes()[0];
        EXPECT_EQ(box.text, kUnavailable);
        EXPECT_EQ(box.title, "Vexilune");
        EXPECT_EQ(box.icon, MessageIcon::None);
        ASSERT_EQ(box.buttons.size(), 1u);
        EXPECT_EQ(box.buttons[0].id, mb::OK);
        EXPECT_EQ(main().GetWindowState(), WindowState::Maximized);
    }

    // Not owned: UseRegistry holds the object, and this pointer is good only until another
    // registry is installed.
    MemoryRegistry* registry = nullptr;
};

// The trimming rule, the two types read, and what counts as missing; every key is closed
// again whatever the outcome.
TEST_F(SystemInfoTest, GetKeyValueReadsTextAndNumbers) {
    struct Case {
        const char* name;
        uint32_t type;
        std::string bytes;
        bool read;
        std::string value; // what the caller's "before" becomes
    };
    // 1023 letters plus a NUL make 1024 bytes, the largest text here that is read; two more
    // letters instead make 1025, which is refused and leaves empty text.
    const std::string k1024(1023, 'x');
    // Data with a NUL inside is built with an explicit length, since a plain literal would stop at
    // the first NUL: 15 characters and the NUL give 16. Numbers are little-endian and signed, so
    // 2A 00 00 00 is 42 and FE FF FF FF is -2. A type that is neither text nor number still
    // reports success but leaves the caller's value alone.
    const Case cases[] = {
        {"text with its NUL", REG_SZ, std::string("C:\\msinfo32.exe\0", 16), true,
         "C:\\msinfo32.exe"},
        {"text without a NUL", REG_SZ, "C:\\msinfo32.exe", true, "C:\\msinfo32.exe"},
        {"one NUL only", REG_SZ, std::string("\0", 1), true, ""},
        {"1024 bytes with the NUL", REG_SZ, k1024 + '\0', true, k1024},
        {"1025 bytes", REG_SZ, k1024 + "yy", false, ""},
        {"number", REG_DWORD, std::string("\x2A\x00\x00\x00", 4), true, "42"},
        {"negative number", REG_DWORD, std::string("\xFE\xFF\xFF\xFF", 4), true, "-2"},
        {"other type", 3, "\x01\x02", true, "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        registry->set(HKEY_LOCAL_MACHINE, kMsinfo, "PATH", c.type, c.bytes);
        // A non-empty start tells a value left untouched from one that was cleared.
        std::string value = "before";
        EXPECT_EQ(read(kMsinfo, "PATH", value), c.read);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(registry->open_keys(), 0);
    }
}

TEST_F(SystemInfoTest, GetKeyValueMissingKeyOrValueGivesEmptyText) {
    std::string value = "before";
    EXPECT_FALSE(read(kMsinfo, "PATH", value));
    EXPECT_EQ(value, "");
    // The first read had no key at all; now the key exists without the value, and the outcome must
    // be the same.
    registry->add_key(HKEY_LOCAL_MACHINE, kMsinfo);
    value = "before";
    EXPECT_FALSE(read(kMsinfo, "PATH", value));
    EXPECT_EQ(value, "");
    EXPECT_EQ(registry->open_keys(), 0);
}

TEST_F(SystemInfoTest, GetKeyValueOfNoDataIsAnError) {
    registry->set(HKEY_LOCAL_MACHINE, kMsinfo, "PATH", REG_SZ, "");
    std::string value;
    EXPECT_THROW(read(kMsinfo, "PATH", value), RegistryValueEmpty);
    // The key must be closed on the way out of the exception too.
    EXPECT_EQ(registry->open_keys(), 0);
}

TEST_F(SystemInfoTest, ToolNamedByItsOwnKeyStartsAndTheHubMinimises) {
    registry->set_text(HKEY_LOCAL_MACHINE, kMsinfo, "PATH", "/usr/bin/hardinfo2");
    click_tool(10);
    EXPECT_EQ(platform.launches(), (std::vector<std::vector<std::string>>{{"/usr/bin/hardinfo2"}}));
    EXPECT_TRUE(platform.message_boxes().empty());
    EXPECT_EQ(main().GetWindowState(), WindowState::Minimized);
}

// The shared tools folder: the tool starts from the folder only when the file is there.
TEST_F(SystemInfoTest, FallbackFolderNeedsTheProgramFile) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("vx-msinfo-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    registry->set_text(HKEY_LOCAL_MACHINE, kLocation, "MSINFO", folder.string());

    click_tool(10);
    EXPECT_TRUE(platform.launches().empty());
    expect_unavailable();

    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before the click.
    std::ofstream(folder / "MSINFO32.EXE") << "tool";
    click_tool(10);
    EXPECT_EQ(platform.launches(),
              (std::vector<std::vector<std::string>>{{folder.string() + "/MSINFO32.EXE"}}));
    // Still the one box from the first click; the second click added none.
    EXPECT_EQ(platform.message_boxes().size(), 1u);
    std::filesystem::remove_all(folder);
}

TEST(SystemInfoRegistry, EveryFailureEndsInTheOneMessage) {
    struct Case {
        const char* name;
        void (*setup)(MemoryRegistry&, HeadlessPlatform&);
    };
    const Case cases[] = {
        {"no keys", [](MemoryRegistry&, HeadlessPlatform&) {}},
        {"value of no data",
         [](MemoryRegistry& r, HeadlessPlatform&) {
             r.set(HKEY_LOCAL_MACHINE, kMsinfo, "PATH", REG_SZ, "");
         }},
        {"fallback value of no data",
         [](MemoryRegistry& r, HeadlessPlatform&) {
             r.set(HKEY_LOCAL_MACHINE, kLocation, "MSINFO", REG_SZ, "");
         }},
        {"tool does not start",
         [](MemoryRegistry& r, HeadlessPlatform& p) {
             r.set_text(HKEY_LOCAL_MACHINE, kMsinfo, "PATH", "/usr/bin/hardinfo2");
             p.failing_launches = {"/usr/bin/hardinfo2"};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case starts the box count at zero.
        MainWindowFixture f;
        auto owned = std::make_unique<MemoryRegistry>();
        // The case fills the registry while it is still owned here, before it is handed over.
        c.setup(*owned, f.platform);
        UseRegistry(std::move(owned));
        f.start();
        f.click_tool(10);
        ASSERT_EQ(f.platform.message_boxes().size(), 1u);
        EXPECT_EQ(f.platform.message_boxes()[0].text, kUnavailable);
        EXPECT_EQ(f.main().GetWindowState(), WindowState::Maximized);
    }
}

// Without a registry the desktop backend names the first system information tool found.
TEST(SystemInfoDesktop, FirstToolInstalledIsStarted) {
    // The test above leaves its last registry installed, so it is removed before the desktop
    // backend can answer.
    UseRegistry(nullptr);
    MainWindowFixture f;
    // The program listed first is not the one started, so the order of this list does not decide
    // the choice.
    f.platform.installed_programs = {"gnome-system-monitor", "kinfocenter"};
    f.start();
    f.click_tool(10);
    EXPECT_EQ(f.platform.launches(),
              (std::vector<std::vector<std::string>>{{"/usr/bin/kinfocenter"}}));
    EXPECT_TRUE(f.platform.message_boxes().empty());
}

TEST(SystemInfoDesktop, NoToolGivesTheMessage) {
    UseRegistry(nullptr);
    MainWindowFixture f;
    // No programs are named as installed, so there is nothing to launch and the box is the only
    // result.
    f.start();
    f.click_tool(10);
    EXPECT_TRUE(f.platform.launches().empty());
    ASSERT_EQ(f.platform.message_boxes().size(), 1u);
    EXPECT_EQ(f.platform.message_boxes()[0].text, kUnavailable);
    EXPECT_EQ(f.platform.message_boxes()[0].title, "Vexilune");
}

} // namespace
} // namespace vx::test::system_info
