/*
 * Keeps an in-memory registry, mapping root and path to named values, and chooses which registry
 * the program reads. OpenKey gives out a numbered handle that QueryValue resolves to its key until
 * CloseKey forgets it. A registry passed to UseRegistry takes precedence over the desktop's.
 */
#include "app/registry.h"

#include "app/desktop_registry.h"

#include <cstring>

namespace vx {

void MemoryRegistry::set(RegistryKey root, const std::string& path, const std::string& name,
                         uint32_t type, std::string bytes) {
    keys_[{root, path}][name] = {type, std::move(bytes)};
}

void MemoryRegistry::set_text(RegistryKey root, const std::string& path, const std::string& name,
                              const std::string& text) {
    set(root, path, name, REG_SZ, text + '\0');
}

void MemoryRegistry::add_key(RegistryKey root, const std::string& path) {
    // Indexing alone creates the key, so it opens even without values.
    keys_[{root, path}];
}

long MemoryRegistry::OpenKey(RegistryKey root, const std::string& path, uint32_t,
                             RegistryKey& key) {
    if (!keys_.contains({root, path})) return ERROR_FILE_NOT_FOUND;
    key = next_handle_++;
    open_[key] = {root, path};
    return ERROR_SUCCESS;
}

long MemoryRegistry::QueryValue(RegistryKey key, const std::string& name, uint32_t& type,
                                char* buffer, uint32_t& size) {
    const auto open = open_.find(key);
    if (open == open_.end()) return ERROR_INVALID_HANDLE;
    const auto& values = keys_.at(open->second);
    const auto v = values.find(name);
    if (v == values.end()) return ERROR_FILE_NOT_FOUND;
    type = v->second.type;
    const std::string& bytes = v->second.bytes;
    const bool fits = bytes.size() <= size;
    // Set even when the value does not fit: 10 bytes against a size of 4 give ERROR_MORE_DATA,
    // size 10 and an untouched buffer.
    size = static_cast<uint32_t>(bytes.size());
    if (!fits) return ERROR_MORE_DATA;
    std::memcpy(buffer, bytes.data(), bytes.size());
    return ERROR_SUCCESS;
}

long MemoryRegistry::CloseKey(RegistryKey key) {
    return open_.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

namespace {

std::unique_ptr<Registry>& Chosen() {
    static std::unique_ptr<Registry> registry;
    return registry;
}

} // namespace

Registry& ProgramRegistry(Platform& platform) {
    if (Chosen()) return *Chosen();
    static std::unique_ptr<Registry> desktop;
    // Replaces and destroys the previous desktop registry, so callers must not keep a reference
    // across calls.
    desktop = DesktopRegistry(platform);
    return *desktop;
}

void UseRegistry(std::unique_ptr<Registry> registry) {
    // A null pointer brings the desktop's registry back.
    Chosen() = std::move(registry);
}

} // namespace vx
