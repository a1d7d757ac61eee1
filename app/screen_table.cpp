#include "app/screen_table.h"

#include "runtime/application.h"
#include "runtime/layout.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace vx {

namespace {

std::vector<ScreenRow>& rows() {
    static std::vector<ScreenRow> r;
    return r;
}

// The layout is where a screen's Tag lives, so the table and the screen never disagree.
int layout_tag(const std::string& name) {
    if (!has_layout(name)) return 0;
    const Layout& layout = find_layout(name);
    for (const LayoutEntry& e : effective_entries(layout, layout.root)) {
        if (e.key != "Tag") continue;
        const std::string text = layout::to_string(e.value);
        int tag = 0;
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), tag);
        if (ec != std::errc() || p != text.data() + text.size())
            throw LayoutError(layout.file, e.line, "Tag is not a number");
        return tag;
    }
    return 0;
}

} // namespace

void register_screen(std::string name, ScreenInfo info, Form& (*load)(Application&),
                     Form* (*loaded)(const Application&)) {
    auto& r = rows();
    if (find_screen(name)) return;
    ScreenRow row{std::move(name), info, 0, load, loaded};
    row.tag = layout_tag(row.name);
    r.push_back(std::move(row));
}

const std::vector<ScreenRow>& screen_rows() {
    return rows();
}

const ScreenRow* find_screen(std::string_view name) {
    for (const ScreenRow& r : rows())
        if (r.name == name) return &r;
    return nullptr;
}

const ScreenRow& require_screen(std::string_view name) {
    if (const ScreenRow* row = find_screen(name)) return *row;
    throw std::logic_error(std::string(name) + " is not in the screen table (no VX_SCREEN line)");
}

const ScreenRow* find_screen_by_tag(int tag) {
    if (tag == 0) return nullptr;
    for (const ScreenRow& r : rows())
        if (r.tag == tag) return &r;
    return nullptr;
}

const ScreenRow* find_screen_by_toolbar(int index) {
    if (index < 0) return nullptr;
    for (const ScreenRow& r : rows())
        if (r.info.toolbar == index) return &r;
    return nullptr;
}

Form& load_screen(Application& app, std::string_view name) {
    const ScreenRow* row = find_screen(name);
    if (!row) throw std::out_of_range("no screen named " + std::string(name));
    return row->load(app);
}

void open_screen(Application& app, const ScreenRow& row) {
    if (row.info.open)
        row.info.open(app);
    else
        row.load(app).Show();
}

bool show_tagged_screen(Application& app, int tag) {
    const ScreenRow* row = find_screen_by_tag(tag);
    if (!row) return false;
    row->load(app).Show();
    return true;
}

} // namespace vx
