// The keys, clicks and activation rules every pattern screen follows, driven as an engineer
// drives them: one row per screen, so a new screen is covered by adding its row.
#include "app/PatternScreen.h"
#include "screen_fixture.h"

#include <set>
#include <vector>

namespace vx::pattern_protocol {
namespace {

// In each case the screen ends up unloaded and the main window active. What the tests tell apart
// is the help window: Unload leaves it open, the other two close it once.
enum class Escape { Unload, Hide, HideSelf };

// What one pattern screen is expected to do. The tests read their expectations from these fields
// and have no special case by screen name, apart from frmPurity for F9.
struct ProtocolRow {
    const char* screen;
    int tag;           // its function key, 0 for none
    const char* panel; // what Shift and Clear hide, null for none
    Escape escape;
    LeftPress left;
    int help_button; // what its Help button opens, 0 for no button
    int f1;          // what F1 opens, 0 for nothing
    bool clear;      // has a Clear button
    int toolbar;     // the main window's button cmd(i) that opens it, -1 for none
};

// Tags are key codes, 113 for F2 up to 120 for F9. A row with clear set must also name a panel,
// because the Clear test uses panel() without checking it for null. Help button and F1 are
// separate columns because they can differ: frmGeometry has a button but does nothing on F1.
const ProtocolRow kRows[] = {
    {"frmGeometry", 113, "fraCol", Escape::Unload, LeftPress::ShowMain, 1840, 0, true, 0},
    {"frmCircles", 114, "fraCol", Escape::Hide, LeftPress::ShowMain, 1970, 1970, true, 1},
    {"frmConvergence", 115, "fraCol", Escape::Hide, LeftPress::ShowMain, 1990, 0, true, 3},
    {"frmPluge", 116, nullptr, Escape::HideSelf, LeftPress::ShowMain, 1900, 1900, false, 6},
    {"frmGreyscale", 117, "fraCol", Escape::Hide, LeftPress::ShowMain, 1910, 1910, true, 7},
    {"frmBars", 118, "fraRGB", Escape::Hide, LeftPress::ShowMain, 1980, 1980, true, 8},
    {"frmVexilune", 119, nullptr, Escape::HideSelf, LeftPress::ShowMain, 1930, 1930, false, 9},
    {"frmPurity", 120, nullptr, Escape::HideSelf, LeftPress::HideSelf, 0, 1940, false, -1},
    {"frmReg", 0, nullptr, Escape::HideSelf, LeftPress::ClickHides, 1860, 1860, false, 2},
    {"frmRamp", 0, "fraCol", Escape::Hide, LeftPress::ShowMain, 1890, 1890, true, 5},
    {"frmMoire", 0, "fraRes", Escape::Unload, LeftPress::Unload, 2030, 2030, true, 11},
    {"frmResolutionLines", 0, "fraRes", Escape::Unload, LeftPress::Unload, 1880, 1880, true, 4},
};

// The main window's toolbar: which screen each button opens (10 and 12 open sub-menus).
std::vector<std::pair<int, const char*>> toolbar_buttons() {
    std::vector<std::pair<int, const char*>> buttons;
    // Rows with -1 are left out, so frmPurity, which is reached through a sub-menu, does not
    // appear.
    for (const ProtocolRow& r : kRows)
        if (r.toolbar >= 0) buttons.emplace_back(r.toolbar, r.screen);
    return buttons;
}
// Derived from kRows, so the toolbar check cannot drift from the protocol rows.
const std::vector<std::pair<int, const char*>> kToolbar = toolbar_buttons();

void PrintTo(const ProtocolRow& row, std::ostream* os) {
    *os << row.screen;
}

// The name becomes part of the test's name, so each row needs its own screen and a name of letters
// and digits.
std::string row_name(const ::testing::TestParamInfo<ProtocolRow>& info) {
    return info.param.screen;
}

class Protocol : public ::testing::TestWithParam<ProtocolRow>, public test::ScreenFixture {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a misspelt or absent
        // screen is reported once, here, and the tests need not check for it.
        ASSERT_NE(find_screen(row().screen), nullptr)
            << row().screen << " is not in the screen table";
        // The ramp checks the colour depth first; the default mode has 32 bits.
        open(row().screen);
        ASSERT_EQ(app.ActiveForm(), screen()) << row().screen << " is not the active window";
    }
    const ProtocolRow& row() const { return GetParam(); }
    // Looked up afresh at each call and null once the screen is unloaded. Tests call it again
    // after a key or click instead of keeping the pointer, which could then dangle.
    Form* screen() { return loaded(row().screen); }
    Control* panel() { return row().panel ? &screen()->ctl<Control>(row().panel) : nullptr; }
    // Another tagged screen than this one, if any is built.
    const ScreenRow* other_tagged() {
        // Stops at F8 because F9 has a test of its own. The row's own tag is skipped: frmGeometry
        // with 113 starts looking at F3, while a screen without a tag can get the one on F2.
        for (int tag = key::F2; tag <= key::F8; ++tag)
            if (tag != row().tag)
                if (const ScreenRow* r = find_screen_by_tag(tag)) return r;
        return nullptr;
    }
    bool back_on_main() { return app.ActiveForm() == &main(); }
};

TEST_P(Protocol, ShiftTogglesThePanelAndNeverReachesTheOptions) {
    Control* p = panel();
    int keys_seen = 0;
    Control* focus = nullptr;
    // Takes the first control that could hold the focus, leaving out the panel itself. The counter
    // on it shows whether Shift travels past the screen to the control.
    for (Control* c : screen()->Controls())
        if (c != p && c->Visible() && c->Enabled()) {
            focus = c;
            break;
        }
    if (focus) {
        screen()->set_focus(focus);
        focus->KeyDown = [&](int&, int) { ++keys_seen; };
    }
    // The visibility of every control before the key, in the order of Controls(), for comparison
    // with the list taken afterwards.
    std::vector<bool> shown;
    for (Control* c : screen()->Controls()) shown.push_back(c->Visible());
    key(key::Shift, shiftmask::Shift);
    ASSERT_EQ(screen(), app.ActiveForm());
    if (p) {
        EXPECT_FALSE(p->Visible());
        // The second press must undo the first. One press alone could not tell a toggle from a key
        // that just hides.
        key(key::Shift, shiftmask::Shift);
        EXPECT_TRUE(p->Visible());
        EXPECT_EQ(keys_seen, 0) << "Shift reached " << (focus ? focus->Name() : "");
        return;
    }
    // Without a panel the protocol leaves Shift alone (it goes on to the focused control, as
    // any key does) and nothing on the screen changes.
    std::vector<bool> after;
    for (Control* c : screen()->Controls()) after.push_back(c->Visible());
    EXPECT_EQ(after, shown);
}

TEST_P(Protocol, EscapeAndSpaceBringBackTheMenuWithTheScreenUnloaded) {
    for (int k : {key::Escape, key::Space}) {
        // The first key has unloaded the screen, so the second needs it opened again.
        if (!screen()) open(row().screen);
        const int quits = help_quits();
        key(k);
        EXPECT_EQ(screen(), nullptr) << k;
        EXPECT_TRUE(back_on_main()) << k;
        // A screen that unloads itself directly leaves help open; hiding deactivates it,
        // and its Deactivate closes help.
        EXPECT_EQ(help_quits(), quits + (row().escape == Escape::Unload ? 0 : 1)) << k;
    }
}

TEST_P(Protocol, ALeftPressDoesWhatItsRowSaysARightPressNothing) {
    const Rect r = screen()->screen_rect();
    // A corner away from every panel and button.
    const int x = r.x + 2, y = r.y + r.height - 3;
    // The right press comes first because the left one unloads the screen and would leave nothing
    // to test.
    click_at(x, y, mouse::Right);
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(app.ActiveForm(), screen());

    const int quits = help_quits();
    click_at(x, y, mouse::Left);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_TRUE(back_on_main());
    EXPECT_EQ(help_quits(), quits + (row().left == LeftPress::Unload ? 0 : 1));
}

TEST_P(Protocol, ItsOwnFunctionKeyKeepsItOpenAndAnotherOneJumps) {
    // F9 is left out here, so frmPurity checks only the jump to another screen.
    if (row().tag != 0 && row().tag != key::F9) {
        Form* before = screen();
        key(row().tag);
        // Compares the pointer, so a screen that was unloaded and opened again as a new form is
        // not meant to pass as one that stayed.
        EXPECT_EQ(screen(), before);
        EXPECT_EQ(app.ActiveForm(), before);
    }
    const ScreenRow* other = other_tagged();
    ASSERT_NE(other, nullptr) << "no other tagged screen in the table";
    const int quits = help_quits();
    key(other->tag);
    EXPECT_EQ(screen(), nullptr);
    ASSERT_NE(other->loaded(app), nullptr);
    EXPECT_EQ(app.ActiveForm(), other->loaded(app));
    // Expected for every row, also for those that leave help open on Escape: a jump to another
    // screen closes it once.
    EXPECT_EQ(help_quits(), quits + 1);
}

TEST_P(Protocol, ClearHidesThePanelUntilShiftOrTheNextOpening) {
    // Screens without the button are checked for its absence, so adding one without updating the
    // row fails here.
    if (!row().clear) {
        EXPECT_EQ(screen()->find_control("cmdClear"), nullptr);
        return;
    }
    click("cmdClear");
    EXPECT_FALSE(panel()->Visible());
    key(key::Shift, shiftmask::Shift);
    EXPECT_TRUE(panel()->Visible());
    // Hides the panel once more so that the reopening, not the Shift before it, is what has to
    // bring it back.
    click("cmdClear");
    key(key::Escape);
    open(row().screen);
    EXPECT_TRUE(panel()->Visible());
}

TEST_P(Protocol, HelpButtonAndF1OpenTheirContextsAndTheScreenStays) {
    if (row().help_button) {
        click("cmdHelp");
        EXPECT_EQ(help_requests(row().help_button), 1);
        EXPECT_EQ(app.ActiveForm(), screen());
    } else {
        EXPECT_EQ(screen()->find_control("cmdHelp"), nullptr);
    }
    // The Help button may already have added a request, so F1 is judged by the increase: one more
    // when the row gives a context, none when it gives 0.
    const size_t before = platform.help_requests().size();
    key(key::F1);
    if (row().f1) {
        ASSERT_EQ(platform.help_requests().size(), before + 1);
        EXPECT_EQ(platform.help_requests().back().context, row().f1);
    } else {
        EXPECT_EQ(platform.help_requests().size(), before);
    }
    EXPECT_EQ(app.ActiveForm(), screen());
}

TEST_P(Protocol, F9OpensThePurityScreenRed) {
    ASSERT_NE(find_screen("frmPurity"), nullptr);
    // On the frmPurity row the screen is already open from SetUp, so only its state is checked.
    // Every other screen has to give way to it.
    if (row().tag != key::F9) {
        key(key::F9);
        EXPECT_EQ(screen(), nullptr);
    }
    Form* purity = loaded("frmPurity");
    ASSERT_NE(purity, nullptr);
    EXPECT_EQ(app.ActiveForm(), purity);
    EXPECT_EQ(pixel(1, 1), RGB(255, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, Protocol, ::testing::ValuesIn(kRows), row_name);

// Opens no screen of its own, as these tests go through the table itself.
class ScreenTable : public ::testing::Test, public test::ScreenFixture {};

// Goes from the screen table to kRows, so a pattern screen added without a row is caught.
TEST_F(ScreenTable, EveryPatternScreenHasARowAndTagsAreUnique) {
    std::set<int> tags;
    for (const ScreenRow& r : screen_rows()) {
        if (r.tag != 0) {
            // insert() reports false in second when the tag is already in the set, which is how a
            // duplicate shows.
            EXPECT_TRUE(tags.insert(r.tag).second) << "tag " << r.tag << " twice";
            EXPECT_GE(r.tag, key::F2);
            EXPECT_LE(r.tag, key::F9);
        }
        // The type is known only from a live form, so each screen is loaded. Table entries that
        // are not a PatternScreen need no protocol row.
        const bool pattern = dynamic_cast<PatternScreen*>(&r.load(app)) != nullptr;
        const ProtocolRow* row = nullptr;
        for (const ProtocolRow& p : kRows)
            if (r.name == p.screen) row = &p;
        if (pattern) {
            ASSERT_NE(row, nullptr) << r.name << " has no row in the protocol table";
            EXPECT_EQ(r.tag, row->tag) << r.name;
        }
    }
}

TEST_F(ScreenTable, EveryToolbarButtonOpensItsScreen) {
    // Collected instead of failing at the first, so the remaining buttons are still checked and
    // the total is reported at the end.
    std::vector<std::string> missing;
    for (auto [index, name] : kToolbar) {
        const ScreenRow* r = find_screen(name);
        if (!r) {
            missing.push_back(name);
            continue;
        }
        EXPECT_EQ(r->info.toolbar, index) << name;
        // Both lookups must return the same row, not just equal ones, as the pointers are
        // compared.
        EXPECT_EQ(find_screen_by_toolbar(index), r) << "cmd(" << index << ")";
    }
    for (int sub_menu : {10, 12}) EXPECT_EQ(find_screen_by_toolbar(sub_menu), nullptr);
    // The opposite direction: a screen that claims a toolbar button must be listed in kRows with
    // one, otherwise the first loop would never look at it.
    for (const ScreenRow& r : screen_rows())
        if (r.info.toolbar >= 0) {
            bool listed = false;
            for (auto [index, name] : kToolbar) listed |= r.name == name;
            EXPECT_TRUE(listed) << r.name << " claims cmd(" << r.info.toolbar << ")";
        }
    EXPECT_TRUE(missing.empty()) << missing.size() << " toolbar screens are not in the table";
}

} // namespace
} // namespace vx::pattern_protocol
