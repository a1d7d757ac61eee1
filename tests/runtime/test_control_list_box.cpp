// List boxes: the selection (ListIndex, -1 for none) in the highlight colours, scrolling to
// show it among a few hundred items, the scroll bar, the wheel and keys, and the left button
// selecting the row under the pointer before MouseDown.
#include "runtime/controls/list_box.h"
#include "test_control_fixture.h"

#include <string>
#include <vector>

namespace vx::testing::control_list_box {
namespace {

// show_list() builds the list, fills it and then installs handlers that write Click and MouseDown
// to log, so the tests can check which events came and in what order. row() and bar() work out
// screen rectangles from the list's current bounds, row height and scroll bar, and serve both for
// aiming the pointer and for checking pixels. Input sent through the platform is followed by
// run_for(0) before its effect is read. The log starts empty in each test because the fixture is
// built anew.
constexpr Colour kHighlight = RGB(0, 0, 128), kWhite = RGB(255, 255, 255);
constexpr Colour kFace = RGB(192, 192, 192);

// The modes list: 3330 x 2460 twips at (100, 100) pixels.
const char* kList =
    "Begin ListBox List1\n Left = 1500\n Top = 1500\n Width = 3330\n Height = 2460\n"
    " Font = \"MS Sans Serif\", 9.75, Bold\n ForeColor = &H80000012&\nEnd\n";

class ListBoxTest : public ControlTest {
protected:
    ListBox& show_list(int items) {
        show(kList);
        ListBox& l = ctl<ListBox>("List1");
        for (int i = 0; i < items; ++i) l.AddItem("640 x 480  " + std::to_string(i));
        // The entry records ListIndex as it is when the handler runs, so the log also shows that
        // the selection had already changed by then.
        l.Click = [this, &l] { log.push_back("Click " + std::to_string(l.ListIndex())); };
        l.MouseDown = [this](int b, int, float, float) {
            log.push_back("MouseDown " + std::to_string(b));
        };
        app.run_for(0);
        return l;
    }
    ListBox& list() { return ctl<ListBox>("List1"); }
    Rect client() { return bevel_inset(list().form_bounds()); }
    // The sunken edge takes 2 pixels on each side, so the rows have 4 pixels less than the list in
    // both directions.
    static Rect bevel_inset(Rect r) { return {r.x + 2, r.y + 2, r.width - 4, r.height - 4}; }
    int rh() { return list().row_height(); }
    // Screen rectangle of the row shown in position k (0 at the top).
    Rect row(int k) {
        const Rect c = client();
        // k counts from the first visible row, not from the first item. The width depends on
        // whether the bar is shown at the time of the call, so take the rectangle after the items
        // are in place.
        return {c.x, c.y + k * rh(), c.width - (list().scroll_bar_shown() ? 16 : 0), rh()};
    }
    Rect bar() { return {client().right() - 16, client().y, 16, client().height}; }
    // Negative notches scroll towards the end of the list. The event is placed over the second
    // visible row, inside the list.
    void wheel(int notches) {
        Event e;
        e.kind = EventKind::MouseWheel;
        e.window = platform.main_window();
        e.x = row(1).x + 10;
        e.y = row(1).y + 2;
        e.wheel = notches;
        platform.push(e);
        app.run_for(0);
    }
    std::vector<std::string> log;
};

TEST_F(ListBoxTest, HeightSnapsToWholeRows) {
    ListBox& l = show_list(0);
    EXPECT_EQ((l.bounds().height - 4) % rh(), 0);
    EXPECT_LE(l.bounds().height, 164);
    // 2460 twips are 164 pixels, the most the list may take. It must also be less than one row
    // short of that, so it holds as many whole rows as fit.
    EXPECT_GT(l.bounds().height, 164 - rh());
    EXPECT_EQ(l.visible_rows(), (l.bounds().height - 4) / rh());
}

TEST_F(ListBoxTest, SelectionHighlightFollowsListIndex) {
    ListBox& l = show_list(200);
    const int rows = l.visible_rows();
    struct Case {
        int index, top, shown_at; // shown_at: the row position highlighted, -1 for none
    };
    // The order of the cases matters, because each starts from the scroll position the last one
    // left. Selecting 199 scrolls just far enough to put it in the bottom row, clearing the
    // selection leaves the list where it is, and 100, now above the view, comes in at the top.
    for (Case c : {Case{-1, 0, -1}, Case{0, 0, 0}, Case{5, 0, 5}, Case{199, 200 - rows, rows - 1},
                   Case{-1, 200 - rows, -1}, Case{100, 100, 0}}) {
        SCOPED_TRACE(c.index);
        l.SetListIndex(c.index);
        app.run_for(0);
        EXPECT_EQ(l.ListIndex(), c.index);
        EXPECT_EQ(l.TopIndex(), c.top);
        const Rect lit = bbox(client(), kHighlight);
        if (c.shown_at < 0) {
            EXPECT_TRUE(lit.empty());
            EXPECT_EQ(l.Text(), "");
        } else {
            // The highlight must fill the row's full width but stop at the scroll bar.
            EXPECT_EQ(lit, row(c.shown_at));
            EXPECT_EQ(l.Text(), "640 x 480  " + std::to_string(c.index));
            EXPECT_GT(count(lit, kWhite), 10) << "text in the highlight text colour";
        }
    }
    // Six cases give five entries: the first sets -1 while nothing is selected, which is no change
    // and raises no Click.
    EXPECT_EQ(log, (std::vector<std::string>{"Click 0", "Click 5", "Click 199", "Click -1",
                                             "Click 100"}));
}

TEST_F(ListBoxTest, OutOfRangeListIndexIsIgnored) {
    ListBox& l = show_list(3);
    l.SetListIndex(1);
    l.SetListIndex(3);
    l.SetListIndex(-2);
    // With three items the valid values are -1 to 2. Both 3 and -2 leave the selection alone
    // instead of being clamped, and neither raises a Click.
    EXPECT_EQ(l.ListIndex(), 1);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ListBoxTest, ScrollBarOnlyWhenTheItemsDoNotFit) {
    ListBox& l = show_list(3);
    EXPECT_FALSE(l.scroll_bar_shown());
    EXPECT_EQ(count(bar(), kFace), 0);
    for (int i = 3; i < 200; ++i) l.AddItem("more");
    app.run_for(0);
    EXPECT_TRUE(l.scroll_bar_shown());
    EXPECT_GT(count(bar(), kFace), 16 * 16);
    // At the top, the thumb sits right under the up arrow; at the end, right above the down arrow.
    const Rect b = bar();
    // Scans the track between the two 16-pixel arrow buttons and joins the rows that belong to the
    // thumb. Two neighbouring face-coloured pixels are required, so a single one in the track does
    // not count. It reads the screen at each call and can be used again after scrolling.
    auto thumb_face_rows = [&] {
        Rect t;
        for (int y = b.y + 16; y < b.bottom() - 16; ++y)
            if (at(b.x + 8, y) == kFace && at(b.x + 9, y) == kFace) t = t.united({b.x, y, 1, 1});
        return t;
    };
    EXPECT_LE(thumb_face_rows().y - (b.y + 16), 2);
    l.SetListIndex(199);
    app.run_for(0);
    EXPECT_LE((b.bottom() - 16) - thumb_face_rows().bottom(), 2);
}

TEST_F(ListBoxTest, LeftButtonSelectsTheRowBeforeMouseDown) {
    ListBox& l = show_list(200);
    l.SetTopIndex(10);
    app.run_for(0);
    platform.click(row(3).x + 20, row(3).y + 1);
    app.run_for(0);
    // The first visible item is 10, so the row in position 3 is item 13.
    EXPECT_EQ(l.ListIndex(), 13);
    EXPECT_EQ(log, (std::vector<std::string>{"Click 13", "MouseDown 1"}));
    EXPECT_EQ(bbox(client(), kHighlight), row(3));
    // Clicking the same row again changes nothing, so raises no Click.
    log.clear();
    platform.click(row(3).x + 20, row(3).y + 2);
    app.run_for(0);
    EXPECT_EQ(log, (std::vector<std::string>{"MouseDown 1"}));
}

TEST_F(ListBoxTest, MouseDownHandlerCanClearTheSelection) {
    ListBox& l = show_list(40);
    // Replaces the recording handler. The row is selected before this runs, so the -1 set here is
    // what remains; in the opposite order the list would end with item 2 selected.
    l.MouseDown = [&l](int, int, float, float) { l.SetListIndex(-1); };
    platform.click(row(2).x + 20, row(2).y + 1);
    app.run_for(0);
    EXPECT_EQ(l.ListIndex(), -1);
    EXPECT_TRUE(bbox(client(), kHighlight).empty());
}

TEST_F(ListBoxTest, DraggingMovesTheSelectionWithThePointer) {
    ListBox& l = show_list(50);
    platform.move_mouse(row(1).x + 5, row(1).y + 1);
    platform.press_mouse();
    // The button is still down during this move, so the selection goes from row 1 to row 4.
    platform.move_mouse(row(4).x + 5, row(4).y + 1);
    platform.release_mouse();
    app.run_for(0);
    EXPECT_EQ(l.ListIndex(), 4);
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndScrollIt) {
    ListBox& l = show_list(200);
    const int rows = l.visible_rows();
    // Selects item 0, from which the steps start.
    platform.click(row(0).x + 5, row(0).y + 1);
    struct Step {
        int key, index, top;
    };
    for (Step s :
         {Step{key::Down, 1, 0}, Step{key::PageDown, rows, 1}, Step{key::End, 199, 200 - rows},
          Step{key::Up, 198, 200 - rows}, Step{key::Home, 0, 0}, Step{key::Up, 0, 0}}) {
        platform.key(s.key);
        app.run_for(0);
        EXPECT_EQ(l.ListIndex(), s.index) << s.key;
        EXPECT_EQ(l.TopIndex(), s.top) << s.key;
    }
    EXPECT_EQ(bbox(client(), kHighlight), row(0));
}

TEST_F(ListBoxTest, WheelScrollsThreeRowsANotch) {
    ListBox& l = show_list(200);
    int scrolls = 0;
    l.Scroll = [&] { ++scrolls; };
    wheel(-2);
    EXPECT_EQ(l.TopIndex(), 6);
    wheel(5);
    // Five notches up would be 15 rows from row 6, so the position stops at 0; the -1000 below
    // stops at the last full page in the same way.
    EXPECT_EQ(l.TopIndex(), 0);
    wheel(-1000);
    EXPECT_EQ(l.TopIndex(), 200 - l.visible_rows());
    // Scroll is raised once for each wheel event, however many notches or rows it covers.
    EXPECT_EQ(scrolls, 3);
    EXPECT_EQ(l.ListIndex(), -1) << "scrolling selects nothing";
}

TEST_F(ListBoxTest, ScrollBarArrowsTrackAndThumb) {
    ListBox& l = show_list(200);
    const int rows = l.visible_rows();
    const Rect b = bar();
    platform.click(b.x + 8, b.bottom() - 4); // down arrow
    app.run_for(0);
    EXPECT_EQ(l.TopIndex(), 1);
    platform.click(b.x + 8, b.y + 4); // up arrow
    app.run_for(0);
    EXPECT_EQ(l.TopIndex(), 0);
    // 20 pixels above the bottom is just clear of the 16-pixel arrow button and, with the list at
    // its top, below the thumb.
    platform.click(b.x + 8, b.bottom() - 20); // the track below the thumb: a page
    app.run_for(0);
    EXPECT_EQ(l.TopIndex(), rows);
    // Dragging the thumb to the bottom shows the last items.
    l.SetTopIndex(0);
    app.run_for(0);
    // 18 pixels down is just under the up arrow, where the thumb sits only while the list is at
    // its top; that is why the list was scrolled back and redrawn first.
    platform.move_mouse(b.x + 8, b.y + 18);
    platform.press_mouse();
    // The pointer leaves the bar by 50 pixels with the button down; the drag goes on and stops at
    // the last page.
    platform.move_mouse(b.x + 8, b.bottom() + 50);
    platform.release_mouse();
    app.run_for(0);
    EXPECT_EQ(l.TopIndex(), 200 - rows);
    EXPECT_EQ(l.ListIndex(), -1);
    EXPECT_TRUE(log.empty()) << "the bar raises no mouse events";
}

TEST_F(ListBoxTest, EditingKeepsTheSelectionOnItsItem) {
    ListBox& l = show_list(5);
    l.SetListIndex(2);
    l.AddItem("first", 0);
    // An item inserted above the selected one moves the index from 2 to 3, and removing it brings
    // the index back. Removing the selected item itself clears the selection.
    EXPECT_EQ(l.ListIndex(), 3);
    EXPECT_EQ(l.List(0), "first");
    l.RemoveItem(0);
    EXPECT_EQ(l.ListIndex(), 2);
    l.RemoveItem(2);
    EXPECT_EQ(l.ListIndex(), -1);
    EXPECT_EQ(l.ListCount(), 4);
    l.Clear();
    EXPECT_EQ(l.ListCount(), 0);
    // Asking for an item that does not exist gives an empty string.
    EXPECT_EQ(l.List(0), "");
}

} // namespace
} // namespace vx::testing::control_list_box
