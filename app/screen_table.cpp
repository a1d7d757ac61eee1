/*
 * Holds the table of screens and looks rows up by name, function-key tag, toolbar index or
 * caption. Registration adds a row with the tag read from the screen's layout; lookups scan in
 * registration order and return the first match. Forms are loaded through the function stored in
 * the row, so no concrete form type is needed here. Rows live in a vector, so registration must be
 * finished before a row pointer is kept: a later push can move them.
 */
#include "app/screen_table.h"

#include "runtime/application.h"
#include "runtime/layout.h"

#include <algorithm>
#include <cctype>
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
    // No layout, like a layout without a Tag, gives 0, the value for no function key.
    if (!has_layout(name)) return 0;
    const Layout& layout = find_layout(name);
    for (const LayoutEntry& e : effective_entries(layout, layout.root)) {
        if (e.key != "Tag") continue;
        const std::string text = layout::to_string(e.value);
        int tag = 0;
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), tag);
        // The whole text must be a number: "113" passes, while "113x" or an empty Tag throws.
        if (ec != std::errc() || p != text.data() + text.size())
            throw LayoutError(layout.file, e.line, "Tag is not a number");
        return tag;
    }
    return 0;
}

// A caption as the engineer reads it: no access-key ampersands, no padding.
std::string trimmed_caption(std::string_view caption) {
    std::string s(caption);
    s.erase(std::remove(s.begin(), s.end(), '&'), s.end());
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string lower_case(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

} // namespace

void register_screen(std::string name, ScreenInfo info, Form& (*load)(Application&),
                     Form* (*loaded)(const Application&)) {
    auto& r = rows();
    // A repeated name is ignored, so registering the whole program again adds no duplicates.
    if (find_screen(name)) return;
    ScreenRow row{std::move(name), info, 0, load, loaded};
    // Reads row.name because name has been moved from; if this throws, the table is unchanged.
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
    // Without this, 0 would match the first screen that has no function key.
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

const ScreenRow* find_screen_by_name_or_caption(std::string_view name) {
    if (const ScreenRow* row = find_screen(name)) return row;
    const std::string wanted = lower_case(trimmed_caption(name));
    // Both sides are trimmed and lowered, so "geometry" finds "&Geometry  "; screens without a
    // button are skipped.
    for (const ScreenRow& row : rows())
        if (row.info.toolbar >= 0 && lower_case(trimmed_caption(row.info.button.caption)) == wanted)
            return &row;
    return nullptr;
}

std::vector<std::string> screen_names_for_users() {
    std::vector<const ScreenRow*> buttons, others;
    for (const ScreenRow& row : rows()) (row.info.toolbar >= 0 ? buttons : others).push_back(&row);
    // Stable, so buttons sharing a slot stay in registration order.
    std::stable_sort(buttons.begin(), buttons.end(), [](const ScreenRow* a, const ScreenRow* b) {
        return a->info.button.slot < b->info.button.slot;
    });
    std::vector<std::string> names;
    for (const ScreenRow* row : buttons) names.push_back(trimmed_caption(row->info.button.caption));
    for (const ScreenRow* row : others) names.push_back(row->name);
    return names;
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
