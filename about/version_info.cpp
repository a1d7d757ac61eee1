/*
 * Holds the build's version record and formats it as text.
 */
#include "about/version_info.h"

namespace vx {

const VersionInfo& program_version() {
    // Built on the first call; later calls return the same object.
    static const VersionInfo info{VX_PRODUCT_NAME, VX_VERSION_MAJOR, VX_VERSION_MINOR,
                                  VX_VERSION_PATCH};
    return info;
}

std::string short_version(const VersionInfo& v) {
    return std::to_string(v.Major) + "." + std::to_string(v.Minor) + std::to_string(v.Revision);
}

std::string full_version(const VersionInfo& v) {
    return std::to_string(v.Major) + "." + std::to_string(v.Minor) + "." +
           std::to_string(v.Revision);
}

} // namespace vx
