/*
 * Keeps one opener for the whole process in a function-local static, empty until set; setting
 * replaces it in place.
 */
#include "app/remote_opener.h"

namespace vx {

namespace remote_opener {
RemoteOpener& current() {
    static RemoteOpener opener;
    return opener;
}
} // namespace remote_opener

void SetRemoteOpener(RemoteOpener opener) {
    remote_opener::current() = std::move(opener);
}

const RemoteOpener& GetRemoteOpener() {
    return remote_opener::current();
}

} // namespace vx
