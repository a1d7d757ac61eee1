// The button driven as a user drives it: pointer moves, presses, clicks, double clicks,
// keys and the access key, focus, and its 25 ms timer on the virtual clock. Each event the
// host receives is logged with the look the control shows at that moment.
#include "widget_test_support.h"

namespace vx::multibutton_input {
namespace {

// The four fills differ from one another, so one sampled pixel is enough to tell which look was
// painted last.
constexpr Colour FILL = RGB(0, 150, 0), HOVER = RGB(1, 151, 1), ACTIVE = RGB(2, 152, 2),
                 CHECKED = RGB(3, 153, 3);

// A test drives the platform, lets the application run, and compares the log with the exact events
// expected. button() gives the control telling colours, watch() fills the log and take() empties
// it. Time moves only as far as run_for() is told, so the tests can stop just before or exactly on
// a timer tick.
class Input : public test::HostTest {
protected:
    MultiButton& button(const std::string& name, Rect bounds, Control* container = nullptr) {
        MultiButton& b = host().add(name, bounds, container);
        b.SetFillColor(FILL);
        b.SetHoverFillColor(HOVER);
        b.SetActiveFillColor(ACTIVE);
        b.SetCheckedFillColor(CHECKED);
        b.SetCaption(name);
        return b;
    }
    // Reads the control's own surface, so the answer is the last painting and not the current
    // state. A state change without a repaint still gives the old look. The sample is taken near
    // the left edge at half height, away from the centred caption.
    static std::string look(MultiButton& b) {
        const Colour c = b.hDC().image().at(1, b.hDC().pixel_height() / 2);
        return c == FILL      ? "normal"
               : c == HOVER   ? "hover"
               : c == ACTIVE  ? "pressed"
               : c == CHECKED ? "checked"
                              : "?";
    }
    // Logs every event b raises to its host, with b's look and value at that moment.
    void watch(MultiButton& b) {
        // Look and value are read when the event fires, which is how the tests pin down whether a
        // repaint or a value change comes before or after it. The lambda holds b by reference, so
        // b must outlive its handlers.
        auto tag = [this, &b](const std::string& what) {
            log.push_back(b.Name() + "." + what + " " + look(b) + (b.Value() ? " on" : ""));
        };
        auto mouse = [tag](const char* name) {
            // tag is copied into every handler because the local one is gone once watch() returns.
            // The coordinates are cut to whole numbers to keep the log text simple.
            return [tag, name](int button, int shift, float x, float y) {
                tag(std::string(name) + "(" + std::to_string(button) + "," + std::to_string(shift) +
                    "," + std::to_string(static_cast<int>(x)) + "," +
                    std::to_string(static_cast<int>(y)) + ")");
            };
        };
        b.MouseMove = mouse("MouseMove");
        b.MouseDown = mouse("MouseDown");
        b.MouseUp = mouse("MouseUp");
        b.Click = [tag] { tag("Click"); };
        b.MouseOut = [tag] { tag("MouseOut"); };
        // The key code arrives by reference, so a handler could change it. This one only reads it,
        // and the key goes on unchanged.
        b.KeyDown = [tag](int& k, int s) {
            tag("KeyDown(" + std::to_string(k) + "," + std::to_string(s) + ")");
        };
        b.KeyPress = [tag](int& k) { tag("KeyPress(" + std::to_string(k) + ")"); };
        b.KeyUp = [tag](int& k, int s) {
            tag("KeyUp(" + std::to_string(k) + "," + std::to_string(s) + ")");
        };
    }
    // Returns the log and leaves it empty, so each expectation covers just the events since the
    // last take().
    std::vector<std::string> take() { return std::exchange(log, {}); }
    void press(int button = mouse::Left) {
        platform.press_mouse(button);
        // Running for 0 ms lets the application react without any time passing, so no 25 ms tick
        // can slip in between a press and the check after it.
        app.run_for(0);
    }
    void release(int button = mouse::Left) {
        platform.release_mouse(button);
        app.run_for(0);
    }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// MouseDown still shows the hover look because it is raised before the pressed look is painted,
// while the look after press() is already the pressed one. On release the hover look is back
// before MouseUp, and Click comes last, with the normal look and the new value. The move to
// (50,50) is outside and logs nothing; (110,105) less the corner (100,100) gives (10,5).
TEST_F(Input, LeftClickFromOutsideRaisesEventsInOrderWithTheLooks) {
    MultiButton& cmd = button("cmd", {100, 100, 73, 21});
    watch(cmd);
    show();
    move(50, 50);
    move(110, 105);
    move(112, 106);
    press();
    EXPECT_EQ(look(cmd), "pressed");
    release();
    move(113, 107);
    EXPECT_EQ(take(), (Log{"cmd.MouseMove(0,0,10,5) hover", "cmd.MouseMove(0,0,12,6) hover",
                           "cmd.MouseDown(1,0,12,6) hover", "cmd.MouseUp(1,0,12,6) hover",
                           "cmd.Click normal on", "cmd.MouseMove(0,0,13,7) hover on"}));
    // Leaving raises MouseOut within 25 ms, after the normal look is back.
    move(400, 400);
    // 24 ms is one short of the timer's period, so nothing may be logged yet; the one millisecond
    // that follows completes the 25.
    app.run_for(24);
    EXPECT_TRUE(take().empty());
    app.run_for(1);
    EXPECT_EQ(take(), (Log{"cmd.MouseOut normal on"}));
    app.run_for(200);
    EXPECT_TRUE(take().empty()); // the timer stopped
}

// The control covers x 100 to 172 and y 100 to 120 in the window. The timer's test includes the
// far edges, so 173 and 121 (73 and 21 on the control) still count as over, and 174 and 122 are
// the first points outside.
TEST_F(Input, ThePointerInTheColumnRightOfOrRowBelowStillCountsAsOver) {
    MultiButton& cmd = button("cmd", {100, 100, 73, 21});
    watch(cmd);
    show();
    move(110, 105);
    move(173, 105); // x = 73 on the control
    app.run_for(100);
    move(110, 121); // y = 21
    app.run_for(100);
    EXPECT_EQ(look(cmd), "hover");
    // One pixel further, x = 74 on the control, is beyond the inclusive edge, so the next tick
    // ends the hover.
    move(174, 105);
    app.run_for(25);
    // Those two points belong to the window, so only the timer looks at them.
    EXPECT_EQ(take(), (Log{"cmd.MouseMove(0,0,10,5) hover", "cmd.MouseOut normal"}));
    // The hover has ended, so the pointer must enter again before the bottom edge can be tried.
    // This adds another MouseMove to the log, which is why only the last entry is compared below.
    move(110, 105);
    move(110, 122);
    app.run_for(25);
    EXPECT_EQ(take().back(), "cmd.MouseOut normal");
}

// The pressed control goes on receiving moves from outside, at 300 - 100 = 200 on both axes, but a
// move alone does not repaint it. The tick does, and raises MouseOut while the button is still
// down. The later release therefore finds the normal look and gives MouseUp without Click.
TEST_F(Input, DraggingOutWithTheButtonDownEndsTheHoverAtTheNextTick) {
    MultiButton& cmd = button("cmd", {100, 100, 73, 21});
    watch(cmd);
    show();
    move(110, 105);
    press();
    move(300, 300); // still reported to the pressed control
    EXPECT_EQ(look(cmd), "pressed");
    app.run_for(25);
    EXPECT_EQ(look(cmd), "normal");
    release(); // outside: no Click
    EXPECT_EQ(take(), (Log{"cmd.MouseMove(0,0,10,5) hover", "cmd.MouseDown(1,0,10,5) hover",
                           "cmd.MouseMove(1,0,200,200) pressed", "cmd.MouseOut normal",
                           "cmd.MouseUp(1,0,200,200) normal"}));
}

TEST_F(Input, OnlyTheLeftButtonAlonePresses) {
    MultiButton& cmd = button("cmd", {100, 100, 73, 21});
    show();
    move(110, 105);
    // The right button alone leaves the hover look as it is.
    press(mouse::Right);
    EXPECT_EQ(look(cmd), "hover");
    press(mouse::Left);
    EXPECT_EQ(look(cmd), "pressed");
    move(111, 105);                  // left and right held: Button 3 is not the left button alone
    EXPECT_EQ(look(cmd), "pressed"); // moves do not repaint...
    cmd.Refresh();
    EXPECT_EQ(look(cmd), "hover"); // ...but the next painting shows it
}

// Without hover redraw, entering and pressing do not start the timer, so 100 ms outside bring no
// MouseOut. A completed click does start it, so leaving after a click is reported at the next
// tick.
TEST_F(Input, WithoutHoverRedrawThereAreNoHoverLooksButClicksStillEndInMouseOut) {
    MultiButton& fra = button("fra", {100, 100, 73, 21});
    fra.SetRedrawOnHover(false);
    watch(fra);
    show();
    move(110, 105);
    press();
    EXPECT_EQ(look(fra), "normal");
    move(400, 400);
    app.run_for(100);
    EXPECT_EQ(take(), (Log{"fra.MouseMove(0,0,10,5) normal", "fra.MouseDown(1,0,10,5) normal",
                           "fra.MouseMove(1,0,300,300) normal"}));
    release();
    // Throws away what the release outside logged, so the next comparison starts with the new
    // click.
    take();
    platform.click(110, 105);
    app.run_for(0);
    move(400, 400);
    app.run_for(25);
    EXPECT_EQ(take(), (Log{"fra.MouseMove(0,0,10,5) normal", "fra.MouseDown(1,0,10,5) normal",
                           "fra.MouseUp(1,0,10,5) normal", "fra.Click normal on",
                           "fra.MouseOut normal on"}));
}

// The first press and release switch the value on and raise Click. The second press counts as a
// click by itself: it switches the value off and raises Click at once, and its release adds only
// MouseUp. The value thus goes off, on, off.
TEST_F(Input, CheckButtonTogglesAndADoubleClickTogglesTwice) {
    MultiButton& chk = button("chk", {100, 100, 73, 21});
    chk.SetButtonMode(button_mode::Check);
    watch(chk);
    show();
    platform.click(110, 105);
    app.run_for(0);
    EXPECT_TRUE(chk.Value());
    EXPECT_EQ(look(chk), "checked");
    platform.click(110, 105);
    app.run_for(0);
    EXPECT_FALSE(chk.Value());
    take();
    platform.double_click(110, 105);
    app.run_for(0);
    EXPECT_FALSE(chk.Value());
    // The second press raises no MouseDown: it is the double click.
    EXPECT_EQ(take(), (Log{"chk.MouseMove(0,0,10,5) hover", "chk.MouseDown(1,0,10,5) hover",
                           "chk.MouseUp(1,0,10,5) hover", "chk.Click checked on",
                           "chk.Click normal", "chk.MouseUp(1,0,10,5) normal"}));
}

// A push button keeps a Value that every click flips, but its painting ignores it: the look is
// normal for on and off alike.
TEST_F(Input, PushButtonValueFlipsUnseenOnEveryClick) {
    MultiButton& cmd = button("cmd", {100, 100, 73, 21});
    show();
    for (bool expected : {true, false, true}) {
        platform.click(110, 105);
        app.run_for(0);
        EXPECT_EQ(cmd.Value(), expected);
        EXPECT_EQ(look(cmd), "normal");
    }
}

// Three check buttons share one option name but sit in two frames, so the tests can show that a
// group is formed by name and not by container. Each Click logs all three values in the order A,
// B, C: "010" means that only optB is on.
class OptionGroup : public Input {
protected:
    void SetUp() override {
        fra0 = &button("fra0", {10, 10, 200, 100});
        fra1 = &button("fra1", {220, 10, 200, 100});
        fra0->SetButtonMode(button_mode::Frame);
        fra1->SetButtonMode(button_mode::Frame);
        opt[0] = &button("optA", {10, 20, 80, 21}, fra0);
        opt[1] = &button("optB", {10, 20, 80, 21}, fra1);
        opt[2] = &button("optC", {10, 50, 80, 21}, fra1);
        for (MultiButton* o : opt) {
            o->SetButtonMode(button_mode::Check);
            o->SetOptionName("colour");
            // The values are read inside the handler, so the log proves that the rest of the group
            // was already up to date when Click was raised.
            o->Click = [this, o] {
                std::string v;
                for (MultiButton* m : opt) v += m->Value() ? "1" : "0";
                log.push_back(o->Name() + ".Click " + v + " " + look(*o));
            };
        }
        show();
    }
    void click(MultiButton& b) {
        // Options are placed relative to their frame, which is why optA and optB can have the same
        // bounds. The platform needs a point in the window, so the click uses form_bounds().
        Rect r = b.form_bounds();
        platform.click(r.x + 5, r.y + 5);
        app.run_for(0);
    }
    MultiButton* fra0 = nullptr;
    MultiButton* fra1 = nullptr;
    MultiButton* opt[3] = {};
};

TEST_F(OptionGroup, ClickingAnOptionSwitchesTheOtherOffBeforeClickAcrossFrames) {
    opt[0]->SetValue(true);
    click(*opt[1]);
    EXPECT_EQ(take(), (Log{"optB.Click 010 checked"}));
    EXPECT_EQ(look(*opt[0]), "normal");
    click(*opt[0]);
    EXPECT_EQ(take(), (Log{"optA.Click 100 checked"}));
}

// A grouped option does not toggle off when clicked again, unlike a check button without a group,
// but the host still gets its Click.
TEST_F(OptionGroup, ClickingTheCheckedOptionKeepsItCheckedAndClicksAgain) {
    click(*opt[2]);
    click(*opt[2]);
    EXPECT_EQ(take(), (Log{"optC.Click 001 checked", "optC.Click 001 checked"}));
}

TEST_F(OptionGroup, OnlyTheFirstCheckedMemberInControlOrderIsSwitchedOff) {
    // Two checked members, as a saved layout can hold: change the name to check both.
    opt[0]->SetValue(true);
    // Under another name, checking optC does not switch optA off, and taking the old name back
    // does no group step. That leaves A and C both checked. The click on optB then switches off
    // the first one found, A, and stops, hence "011".
    opt[2]->SetOptionName("other");
    opt[2]->SetValue(true);
    opt[2]->SetOptionName("colour");
    click(*opt[1]);
    EXPECT_EQ(take(), (Log{"optB.Click 011 checked"}));
}

TEST_F(OptionGroup, OtherModesWithTheNameAreSwitchedOffButNeverSwitchOthers) {
    MultiButton& push = button("push", {10, 200, 80, 21});
    push.SetOptionName("colour");
    opt[0]->SetValue(true);
    click(push);
    EXPECT_TRUE(push.Value());
    EXPECT_TRUE(opt[0]->Value()); // a push button's click does no group step
    // Only the first checked member is switched off, and optA was added before push. Left on, it
    // would be found first and push would stay checked.
    opt[0]->SetValue(false);
    click(*opt[1]);
    EXPECT_FALSE(push.Value()); // found by name, whatever its mode
    EXPECT_TRUE(opt[1]->Value());
}

// Space and Return give the usual three key events but no Click, and Value stays off. The access
// key does the opposite: it raises Click without any key event.
TEST_F(Input, KeysReachTheHostAndOnlyTheAccessKeyClicks) {
    MultiButton& cmd = button("cmd", {100, 100, 73, 21});
    cmd.SetCaption("&Go");
    watch(cmd);
    show();
    host().set_focus(&cmd);
    platform.key(key::Space, 0, ' ');
    platform.key(key::Return, 0, '\r');
    app.run_for(0);
    EXPECT_EQ(take(), (Log{"cmd.KeyDown(32,0) normal", "cmd.KeyPress(32) normal",
                           "cmd.KeyUp(32,0) normal", "cmd.KeyDown(13,0) normal",
                           "cmd.KeyPress(13) normal", "cmd.KeyUp(13,0) normal"}));
    EXPECT_FALSE(cmd.Value());
    // Alt+G: Click alone, then MouseOut at the next tick as the pointer is elsewhere.
    platform.key_down('G', shiftmask::Alt);
    app.run_for(0);
    EXPECT_EQ(take(), (Log{"cmd.Click normal on"}));
    app.run_for(25);
    EXPECT_EQ(take(), (Log{"cmd.MouseOut normal on"}));
}

// Hover redraw is off, so entering does not start the timer and the access key's click does. In
// 100 ms it ticks four times with the pointer over the control and reports nothing; MouseOut comes
// only after the pointer has left.
TEST_F(Input, AccessKeyWithThePointerOverTheControlKeepsTheTimerQuiet) {
    MultiButton& cmd = button("cmd", {100, 100, 73, 21});
    cmd.SetCaption("E&xit");
    cmd.SetRedrawOnHover(false);
    watch(cmd);
    show();
    move(110, 105);
    take();
    platform.key_down('X', shiftmask::Alt);
    app.run_for(100);
    EXPECT_EQ(take(), (Log{"cmd.Click normal on"}));
    move(400, 400);
    app.run_for(25);
    EXPECT_EQ(take(), (Log{"cmd.MouseOut normal on"}));
}

// In this mode the pressed state lasts until the Click handler returns, so even a repaint from
// inside the handler shows it. Afterwards the state is cleared but nothing is painted, so the old
// image stays until the timer or the next move repaints.
TEST_F(Input, PushButtonThatShowsItsPressShowsItDuringItsOwnClick) {
    MultiButton& cmd = button("cmd", {100, 100, 73, 21});
    cmd.SetButtonMode(button_mode::PushShowsPress);
    cmd.SetCaption("&Yes");
    std::vector<std::string> looks;
    cmd.Click = [&] {
        looks.push_back(look(cmd));
        cmd.Refresh(); // still pressed: the click is not over yet
        looks.push_back(look(cmd));
    };
    show();
    platform.key_down('Y', shiftmask::Alt);
    app.run_for(0);
    EXPECT_EQ(looks, (std::vector<std::string>{"pressed", "pressed"}));
    EXPECT_EQ(look(cmd), "pressed"); // the image stays until the next painting
    app.run_for(25);
    EXPECT_EQ(look(cmd), "normal"); // the timer found the pointer outside
    platform.click(110, 105);
    app.run_for(0);
    EXPECT_EQ(look(cmd), "pressed");
    move(111, 105);
    EXPECT_EQ(look(cmd), "hover");
}

// Tab moves from index 0 to the frame at index 1, which hands the focus to index 2. A click on the
// frame takes the same path, so the focus ends on the last button again.
TEST_F(Input, FocusGivenToAFramePassesOnAtOnce) {
    MultiButton& first = button("first", {10, 10, 73, 21});
    MultiButton& fra = button("fra", {10, 40, 200, 100});
    MultiButton& last = button("last", {10, 200, 73, 21});
    fra.SetButtonMode(button_mode::Frame);
    first.TabIndex = 0;
    fra.TabIndex = 1;
    last.TabIndex = 2;
    show();
    platform.click(15, 15);
    app.run_for(0);
    ASSERT_EQ(host().focused_control(), &first);
    platform.key(key::Tab);
    app.run_for(0);
    EXPECT_EQ(host().focused_control(), &last);
    // Clicking the frame gives it the focus, which it passes on.
    platform.click(100, 130);
    app.run_for(0);
    EXPECT_EQ(host().focused_control(), &last);
}

// With no control other than frames to take the focus, passing it on must come to an end. Which
// frame keeps it is left open, so the test accepts either.
TEST_F(Input, FramesOnlyPassTheFocusRoundOnce) {
    MultiButton& a = button("a", {10, 10, 50, 50});
    MultiButton& b = button("b", {100, 10, 50, 50});
    a.SetButtonMode(button_mode::Frame);
    b.SetButtonMode(button_mode::Frame);
    show();
    platform.click(20, 20);
    app.run_for(0);
    const Control* f = host().focused_control();
    EXPECT_TRUE(f == &a || f == &b);
}

// The 100 ms also show that no MouseOut follows: an ignored click must not start the timer.
TEST_F(Input, DisabledButtonIgnoresPointerAndAccessKey) {
    MultiButton& cmd = button("cmd", {100, 100, 73, 21});
    cmd.SetCaption("&Go");
    cmd.SetEnabled(false);
    watch(cmd);
    show();
    platform.click(110, 105);
    platform.key_down('G', shiftmask::Alt);
    app.run_for(100);
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(cmd.Value());
}

// The hover has started the timer when the window is unloaded. The pointer then leaves and four
// periods pass, so a timer still running would have raised MouseOut. The control is not touched
// after the unload.
TEST_F(Input, UnloadingTheHostStopsTheTimer) {
    MultiButton& cmd = button("cmd", {100, 100, 73, 21});
    bool out = false;
    cmd.MouseOut = [&] { out = true; };
    show();
    move(110, 105);
    app.unload(host());
    move(400, 400);
    app.run_for(100);
    EXPECT_FALSE(out);
}

} // namespace
} // namespace vx::multibutton_input
