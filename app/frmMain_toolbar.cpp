// The toolbar: a button for each screen that asks for one in the screen table, in the order
// of their slots, then the purity and tools sub-menu buttons; all in the toolbar's style,
// one pitch apart, so adding a screen moves nothing by hand.
#include "app/frmMain.h"

#include "app/screen_table.h"
#include "runtime/layout.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vx {

namespace {

constexpr int kPitch = 600; // twips from one button's top to the next
constexpr int kGap = 45;    // twips between two buttons

struct Entry {
    int index; // cmd(index)
    ToolbarButton look;
    const char* style;
};

// The main window's own buttons, below the screens': they open sub-menus on hover.
std::vector<Entry> sub_menu_entries() {
    return {{frmMain::kPurityButton,
             {.caption = "  Purity Screens  ", .status = " Select Purity Screen "},
             "ToolbarMenuButton"},
            {frmMain::kToolsButton,
             {.caption = "  Tools / Help", .status = " System Tools and Help "},
             "ToolbarMenuButton"}};
}

std::vector<Entry> toolbar_entries() {
    std::vector<Entry> screens;
    for (const ScreenRow& row : screen_rows())
        if (row.info.toolbar >= 0)
            screens.push_back({row.info.toolbar, row.info.button, "ToolbarButton"});
    std::stable_sort(screens.begin(), screens.end(),
                     [](const Entry& a, const Entry& b) { return a.look.slot < b.look.slot; });
    for (const Entry& e : sub_menu_entries()) screens.push_back(e);
    return screens;
}

// Built as a layout block of the main window, so the button is the same as one written there.
void add_button(Form& form, Control& toolbar, const Entry& e, int position) {
    LayoutNode node;
    node.kind = "MultiButton";
    node.name = "cmd";
    node.index = e.index;
    node.entries = {{"Style", layout::quote(e.style)},
                    {"Top", std::to_string(position * kPitch)},
                    {"Caption", layout::quote(e.look.caption)}};
    if (*e.look.miniature) node.entries.push_back({"Picture", layout::quote(e.look.miniature)});
    if (e.look.active_fill) node.entries.push_back({"ActiveFillColor", e.look.active_fill});
    form.add_layout_control(find_layout(form.Name()), node, &toolbar);
}

} // namespace

void frmMain::BuildToolbar() {
    const std::vector<Entry> entries = toolbar_entries();
    int position = 0;
    for (const Entry& e : entries) {
        add_button(*this, frToolbar, e, position++);
        MultiButton& b = ctl<MultiButton>("cmd", e.index);
        b.Click = [this, i = e.index] { cmd_Click(i); };
        b.MouseMove = [this, i = e.index](int, int, float, float) { cmd_MouseMove(i); };
        mToolbarStatus.emplace_back(e.index, e.look.status);
    }
    // The layout places the sub-menus for the toolbar it was drawn with, each ending where
    // the toolbar ends; a toolbar that grew takes them down with its bottom.
    const double designed = frToolbar.Height();
    frToolbar.apply_property("Height", std::to_string(position * kPitch - kGap));
    const double grown = frToolbar.Height() - designed;
    if (grown != 0)
        for (Frame* f : {&frColour, &frHelp, &frSound}) f->SetTop(f->Top() + grown);
}

} // namespace vx
