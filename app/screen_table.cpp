// INTERIM SHIM: not to be committed.
#include "app/screen_table.h"

#include <stdexcept>
#include <vector>

namespace vx {
namespace {
std::vector<ScreenRow>& rows() {
    static std::vector<ScreenRow> r;
    return r;
}
} // namespace
bool add_screen(ScreenRow row) {
    rows().push_back(std::move(row));
    return true;
}
const ScreenRow* find_screen(std::string_view name) {
    for (const ScreenRow& r : rows())
        if (r.name == name) return &r;
    return nullptr;
}
Form& load_screen(Application& app, std::string_view name) {
    const ScreenRow* r = find_screen(name);
    if (!r) throw std::runtime_error("no screen " + std::string(name));
    return r->load(app);
}
} // namespace vx
