// The system registry through advapi32's single-byte calls, with the handles the program
// keeps as numbers of its own.
#include "app/desktop_registry.h"

// After our names: windows.h defines HKEY_LOCAL_MACHINE and ERROR_SUCCESS as macros.
#include <windows.h>

#include <map>

namespace vx {

namespace {

class SystemRegistry : public Registry {
public:
    ~SystemRegistry() override {
        for (const auto& [number, key] : open_) RegCloseKey(key);
    }

    long OpenKey(RegistryKey root, const std::string& path, uint32_t access,
                 RegistryKey& key) override {
        // The predefined roots are sign-extended 32-bit values.
        const HKEY root_key =
            reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(root)));
        HKEY opened = nullptr;
        LONG status = RegOpenKeyExA(root_key, path.c_str(), 0, access, &opened);
        // The asked rights include writing, which a user without administrator rights is
        // refused below HKEY_LOCAL_MACHINE; the program only reads, so reading must do.
        if (status == ERROR_ACCESS_DENIED)
            status = RegOpenKeyExA(root_key, path.c_str(), 0, KEY_READ, &opened);
        if (status != ERROR_SUCCESS) return status;
        key = next_++;
        open_[key] = opened;
        return ERROR_SUCCESS;
    }

    long QueryValue(RegistryKey key, const std::string& name, uint32_t& type, char* buffer,
                    uint32_t& size) override {
        const auto open = open_.find(key);
        if (open == open_.end()) return ERROR_INVALID_HANDLE;
        DWORD value_type = 0;
        DWORD value_size = size;
        const LONG status = RegQueryValueExA(open->second, name.c_str(), nullptr, &value_type,
                                             reinterpret_cast<BYTE*>(buffer), &value_size);
        type = value_type;
        size = value_size;
        return status;
    }

    long CloseKey(RegistryKey key) override {
        const auto open = open_.find(key);
        if (open == open_.end()) return ERROR_INVALID_HANDLE;
        const LONG status = RegCloseKey(open->second);
        open_.erase(open);
        return status;
    }

private:
    std::map<RegistryKey, HKEY> open_;
    RegistryKey next_ = 1;
};

} // namespace

std::unique_ptr<Registry> DesktopRegistry(Platform&) {
    return std::make_unique<SystemRegistry>();
}

} // namespace vx
