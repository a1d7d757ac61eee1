// The system information launcher: the tool's file name from the registry (its own key, or
// the shared tools folder), started minimised.
#include "app/frmMain.h"
#include "app/registry.h"
#include "runtime/application.h"

#include <array>
#include <cstring>
#include <filesystem>

namespace vx {

namespace {

// Read access together with the set-value, create-subkey and create-link rights.
constexpr uint32_t kKeyAccess = 0x2003F;
constexpr uint32_t kBufferSize = 1024;

// Closes the key on every way out, a value of no data included.
struct OpenKey {
    Registry& registry;
    RegistryKey key = 0;
    bool open = false;
    ~OpenKey() {
        if (open) registry.CloseKey(key);
    }
};

} // namespace

bool frmMain::GetKeyValue(uint32_t root, const std::string& keyPath, const std::string& valueName,
                          std::string& value) {
    Registry& registry = ProgramRegistry(app().platform());
    OpenKey key{registry};
    key.open = registry.OpenKey(root, keyPath, kKeyAccess, key.key) == ERROR_SUCCESS;
    std::array<char, kBufferSize> buffer{};
    uint32_t type = 0;
    uint32_t size = kBufferSize;
    if (!key.open ||
        registry.QueryValue(key.key, valueName, type, buffer.data(), size) != ERROR_SUCCESS) {
        value.clear();
        return false;
    }
    // Text stored with its terminating NUL loses it; stored without, it stays whole.
    if (size == 0) throw RegistryValueEmpty();
    const size_t kept = buffer[size - 1] == '\0' ? size - 1 : size;
    if (type == REG_SZ) {
        value.assign(buffer.data(), kept);
    } else if (type == REG_DWORD) {
        int32_t number = 0;
        std::memcpy(&number, buffer.data(), sizeof number);
        value = std::to_string(number);
    }
    return true;
}

// The tool's file name: from its own key, else the program file in the shared tools folder;
// empty when neither gives one.
std::string frmMain::SysInfoFile() {
    std::string file;
    if (GetKeyValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", file))
        return file;
    std::string folder;
    if (!GetKeyValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO",
                     folder))
        return {};
    // Joined with this system's separator.
    file = folder + "/MSINFO32.EXE";
    return std::filesystem::is_regular_file(file) ? file : std::string{};
}

void frmMain::StartSysInfo() {
    try {
        // A value of no data, or a folder that cannot be examined, ends in the message too.
        const std::string file = SysInfoFile();
        if (!file.empty() && app().Shell({file}).empty()) {
            SetWindowState(WindowState::Minimized);
            return;
        }
    } catch (const std::exception&) {}
    app().MsgBox("Advanced System Information Is Unavailable On This Computer", mb::OKOnly,
                 app().Title);
}

} // namespace vx
