#pragma once
// The system registry as the program reads it: open a key below a root, query one value
// into a buffer of a given size, close the key, with the classic status codes. Linux has
// no registry: the desktop backend answers the system information tool's key from the
// tools installed; tests put in a registry of their own.
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace vx {

class Platform;

using RegistryKey = uint32_t;
inline constexpr RegistryKey HKEY_LOCAL_MACHINE = 0x80000002;

inline constexpr uint32_t REG_SZ = 1;
inline constexpr uint32_t REG_DWORD = 4;

inline constexpr long ERROR_SUCCESS = 0;
inline constexpr long ERROR_FILE_NOT_FOUND = 2;
inline constexpr long ERROR_INVALID_HANDLE = 6;
inline constexpr long ERROR_MORE_DATA = 234;

// A value of no data at all: the reader cannot trim it (the system information launcher
// turns this into its message).
struct RegistryValueEmpty : std::runtime_error {
    RegistryValueEmpty() : std::runtime_error("the registry value holds no data") {}
};

class Registry {
public:
    virtual ~Registry() = default;
    // ERROR_SUCCESS and the open key in key, or why not.
    virtual long OpenKey(RegistryKey root, const std::string& path, uint32_t access,
                         RegistryKey& key) = 0;
    // Reads the value's type and its data into the first size bytes of buffer; size becomes
    // the value's size. ERROR_MORE_DATA (and no data) when the value is longer than size.
    virtual long QueryValue(RegistryKey key, const std::string& name, uint32_t& type, char* buffer,
                            uint32_t& size) = 0;
    virtual long CloseKey(RegistryKey key) = 0;
};

// Keys and values held in memory, each value as the bytes it is stored with.
class MemoryRegistry : public Registry {
public:
    void set(RegistryKey root, const std::string& path, const std::string& name, uint32_t type,
             std::string bytes);
    // Text stored the usual way, with its terminating NUL.
    void set_text(RegistryKey root, const std::string& path, const std::string& name,
                  const std::string& text);
    // An existing key with no values.
    void add_key(RegistryKey root, const std::string& path);
    int open_keys() const { return static_cast<int>(open_.size()); }

    long OpenKey(RegistryKey root, const std::string& path, uint32_t access,
                 RegistryKey& key) override;
    long QueryValue(RegistryKey key, const std::string& name, uint32_t& type, char* buffer,
                    uint32_t& size) override;
    long CloseKey(RegistryKey key) override;

private:
    struct Value {
        uint32_t type = REG_SZ;
        std::string bytes;
    };
    using KeyName = std::pair<RegistryKey, std::string>;
    std::map<KeyName, std::map<std::string, Value>> keys_;
    std::map<RegistryKey, KeyName> open_;
    RegistryKey next_handle_ = 1;
};

// The registry the program reads: the one a test put in, else the desktop backend (read
// afresh on every call).
Registry& ProgramRegistry(Platform& platform);
// Puts in a registry for the program to read; null goes back to the desktop backend.
void UseRegistry(std::unique_ptr<Registry> registry);

} // namespace vx
