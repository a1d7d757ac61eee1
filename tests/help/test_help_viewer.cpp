// The help viewer's windows, driven as the program and a reader drive them: requests on
// its input, clicks on links and buttons, the wheel and the keys; checked on the pixels
// the windows show.
#include "help/help_viewer.h"
#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace vx::help::help_viewer {
namespace {

namespace fs = std::filesystem;
using namespace page_style;

// Where colour first appears in r of img, row by row.
std::optional<Point> find_colour(const Image& img, Rect r, Colour colour) {
    // Clipping to the image keeps at() inside it. A rectangle wholly outside leaves nothing to
    // search and gives no point.
    r = r.intersected(img.rect());
    for (int y = r.y; y < r.bottom(); ++y)
        for (int x = r.x; x < r.right(); ++x)
            if (img.at(x, y) == colour) return Point{x, y};
    return std::nullopt;
}

int count_colour(const Image& img, Rect r, Colour colour) {
    int n = 0;
    r = r.intersected(img.rect());
    // The comparison adds 1 for a match and 0 otherwise.
    for (int y = r.y; y < r.bottom(); ++y)
        for (int x = r.x; x < r.right(); ++x) n += img.at(x, y) == colour;
    return n;
}

// The longest horizontal run of colour in img: an underline shows as one.
int longest_run(const Image& img, Colour colour) {
    int best = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0, run = 0; x < img.width(); ++x) {
            // Pixels of match, match, other, match count 1, 2, 0, 1, so the best is 2. The count
            // starts anew on each row, so a run cannot go on from the end of one row to the next.
            run = img.at(x, y) == colour ? run + 1 : 0;
            best = std::max(best, run);
        }
    return best;
}

// The blank line after each sentence makes it a paragraph of its own. A hundred of them give a
// page several windows long, which the scrolling tests need.
std::string long_text() {
    std::string s = "@topic 20 Long Topic\n";
    for (int i = 1; i <= 100; ++i)
        s += "Paragraph " + std::to_string(i) +
             ": the beam lands on the phosphor and the engineer turns the control until the "
             "lines of the grid are straight and evenly spaced across the screen.\n\n";
    return s;
}

std::string sample_file() {
    // Topic 10 holds a single link, so the first pixel in the link colour on its page belongs to
    // that link. Topic 20 comes from long_text() at the end.
    return "@file Sample Help\n"
           "@window HlpWnd02 Sample Tutorial\n"
           "@topic 160 Contents\n"
           "- [First Topic](10)\n"
           "- [Long Topic](20)\n"
           "@topic 10 First Topic\n"
           "Text before the link: [Go to the long topic](20) and after it.\n"
           "@topic 30 Tutorial\n"
           "Tutorial text.\n" +
           long_text();
}

class HelpViewerTest : public ::testing::Test {
protected:
    explicit HelpViewerTest(DisplayMode mode = {1366, 768, 32, 60}) : real_(mode) {}

    void SetUp() override {
        // The process id and the test's name together keep tests that run at the same time, in one
        // process or several, out of each other's files.
        dir_ = fs::temp_directory_path() /
               ("vx_help_viewer_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        file_ = write("VexiluneHelp.HLP", sample_file());
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& text) {
        // Replaces a file of the same name. The temporary stream closes with this statement, so
        // the viewer can read the text as soon as the path is returned.
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }
    // Hands over one line as if it had come in on the input, then runs a step, so that the caller
    // can check the windows at once.
    void request(const std::string& line) {
        ASSERT_TRUE(viewer_.handle_line(line)) << line;
        viewer_.step();
    }
    // The default "-" asks for the main window: open(10) sends "context 10 - " and the path of the
    // sample file.
    void open(int context, const std::string& window = "-") {
        request("context " + std::to_string(context) + " " + window + " " + file_);
    }
    HelpWindow& main() {
        HelpWindow* w = viewer_.main_window();
        // The exception fails the test with a clear message where a null pointer would crash it.
        if (!w) throw std::logic_error("the main help window is not open");
        return *w;
    }
    // A reference to the picture the platform holds. A test that compares before and after has to
    // copy the first one.
    const Image& frame(HelpWindow& w) { return real_.window(w.hWnd())->frame; }
    // The window without the button bar at the top and the scroll bar at the right, in the
    // window's own coordinates.
    Rect page_area(HelpWindow& w) {
        return {0, HelpWindow::kBarHeight, w.pixel_width() - PageView::kScrollBarWidth,
                w.pixel_height() - HelpWindow::kBarHeight};
    }
    void click_centre_of(HelpWindow& w, Control& c) {
        const Rect b = c.form_bounds();
        real_.click(b.x + b.width / 2, b.y + b.height / 2, w.hWnd());
        viewer_.step();
    }
    void use_close_box(HelpWindow& w) {
        Event close;
        close.kind = EventKind::CloseRequested;
        close.window = w.hWnd();
        // Only queues the event and runs no step, so a test can choose whether step() or wait()
        // meets it first.
        real_.push(close);
    }
    // The text of the blocks, one per line. The title is not among them; tests read it from the
    // topic.
    std::string page_text(HelpWindow& w) {
        std::string s;
        for (const Block& b : w.page().topic().blocks) s += plain_text(b.runs) + "\n";
        return s;
    }

    // The order of the members matters: the viewer uses the application and the platform wrapper,
    // which in turn use the headless platform, and the wrapper's callback writes to owned_. They
    // are built from top to bottom and destroyed the other way round.
    HeadlessPlatform real_;
    struct Owned {
        WindowId window;
        uint64_t owner;
        bool shown_before; // the window was already on the screen
    };
    std::vector<Owned> owned_;
    ViewerPlatform platform_{real_, [this](WindowId id, uint64_t owner) {
                                 // Notes whether the window is visible at the very moment it is
                                 // given its owner; asking later would not show which came first.
                                 owned_.push_back({id, owner, real_.window(id)->visible});
                             }};
    Application app_{platform_};
    HelpViewer viewer_{app_, platform_};
    fs::path dir_;
    std::string file_;
};

// The program's window named on the input owns both windows, each from before it is first
// shown (window managers read ownership then).
TEST_F(HelpViewerTest, TheWindowsBelongToTheProgramsWindowFromBeforeTheyShow) {
    // The owner has to be named before the first request, since the requests create the windows.
    request("owner 29360135");
    open(10);
    open(30, "HlpWnd02");
    ASSERT_NE(viewer_.secondary_window(), nullptr);
    for (HelpWindow* w : {&main(), viewer_.secondary_window()}) {
        // Takes the first record for the window, the one that tells whether it had an owner before
        // it was shown.
        const auto it = std::find_if(owned_.begin(), owned_.end(),
                                     [&](const Owned& o) { return o.window == w->hWnd(); });
        ASSERT_NE(it, owned_.end());
        EXPECT_EQ(it->owner, 29360135u);
        EXPECT_FALSE(it->shown_before);
    }
}

TEST_F(HelpViewerTest, ATopicOpensInAnOrdinaryWindowWithTitleTextAndLink) {
    open(10);
    HelpWindow& w = main();
    const auto* win = real_.window(w.hWnd());
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->visible);
    EXPECT_FALSE(win->spec.fullscreen);
    EXPECT_FALSE(win->spec.borderless);
    EXPECT_EQ(win->title, "Sample Help");
    EXPECT_EQ(w.context(), 10);
    EXPECT_EQ(w.page().topic().title, "First Topic");
    EXPECT_EQ(viewer_.secondary_window(), nullptr);

    const Image& img = frame(w);
    const Rect page = page_area(w);
    // The title in its colour near the top of the page, body text in black below it.
    const Rect title_band{page.x, page.y, page.width, 40};
    EXPECT_GT(count_colour(img, title_band, kTitle), 30);
    EXPECT_GT(count_colour(img, {page.x, page.y + 40, page.width, 40}, kText), 30);
    // The link in its colour, underlined: a long unbroken run of that colour.
    EXPECT_TRUE(find_colour(img, page, kLink));
    // The strokes of letters give only short runs, so more than 60 pixels in a row means an
    // underline.
    EXPECT_GT(longest_run(img, kLink), 60);
    // Nothing drawn in the margins.
    EXPECT_EQ(count_colour(img, {0, page.y, kMargin - 1, page.height}, kBackground),
              (kMargin - 1) * page.height);
}

TEST_F(HelpViewerTest, ALinkLeadsToItsTopicAndBackReturns) {
    open(10);
    HelpWindow& w = main();
    // The first topic in a new window has nothing before it, so there is no way back and the
    // button is disabled.
    EXPECT_FALSE(w.can_go_back());
    EXPECT_FALSE(w.back_button().Enabled());
    // Searching the picture for the link colour clicks where a reader would see the link, without
    // asking the layout for its position.
    const auto link = find_colour(frame(w), page_area(w), kLink);
    ASSERT_TRUE(link);
    real_.click(link->x, link->y, w.hWnd());
    viewer_.step();
    EXPECT_EQ(w.context(), 20);
    EXPECT_EQ(w.page().topic().title, "Long Topic");
    EXPECT_TRUE(w.back_button().Enabled());

    click_centre_of(w, w.back_button());
    EXPECT_EQ(w.context(), 10);
    // Going back uses up the history entry and does not record the topic just left, so the button
    // is disabled again.
    EXPECT_FALSE(w.back_button().Enabled());
}

TEST_F(HelpViewerTest, AClickBesideALinkOrAPressDraggedOffItFollowsNothing) {
    open(10);
    HelpWindow& w = main();
    const auto link = find_colour(frame(w), page_area(w), kLink);
    ASSERT_TRUE(link);
    // Forty pixels below the first pixel of the link, which is off the link but still on the page.
    real_.click(link->x, link->y + 40, w.hWnd());
    viewer_.step();
    EXPECT_EQ(w.context(), 10);
    // The press lands on the link and the release forty pixels below it. Following on the press
    // alone would fail this check.
    real_.move_mouse(link->x, link->y, w.hWnd());
    real_.press_mouse(1, w.hWnd());
    real_.move_mouse(link->x, link->y + 40, w.hWnd());
    real_.release_mouse(1, w.hWnd());
    viewer_.step();
    EXPECT_EQ(w.context(), 10);
}

TEST_F(HelpViewerTest, ContentsOpensTopic160AndBackspaceGoesBack) {
    open(10);
    HelpWindow& w = main();
    // The button adds to the history as a link does, which is why Backspace then leads from the
    // contents back to topic 10.
    click_centre_of(w, w.contents_button());
    EXPECT_EQ(w.context(), 160);
    EXPECT_EQ(w.page().topic().title, "Contents");
    real_.key(key::Back);
    viewer_.step();
    EXPECT_EQ(w.context(), 10);
}

TEST_F(HelpViewerTest, TheWheelAndTheKeysScrollThePage) {
    open(20);
    HelpWindow& w = main();
    PageView& page = w.page();
    const int step = page.layout().line_step;
    ASSERT_GT(step, 0);
    // The page must be long enough that the wheel, Page Down and Up below do not run into its end,
    // where the position is clamped and the sums would no longer hold.
    ASSERT_GT(page.max_scroll(), 3 * page.bounds().height);
    // A copy on purpose: the picture is drawn again when the page scrolls.
    const Image before = frame(w);

    Event wheel;
    wheel.kind = EventKind::MouseWheel;
    wheel.window = w.hWnd();
    wheel.x = 200;
    wheel.y = 200;
    wheel.wheel = -1; // towards the user: down the page
    real_.push(wheel);
    viewer_.step();
    // One notch of the wheel moves the page by kWheelLines lines, here counted in pixels.
    const int d = PageView::kWheelLines * step;
    ASSERT_EQ(page.scroll(), d);
    // The page moved up by exactly that many pixels.
    const Image& after = frame(w);
    const Rect area = page_area(w);
    // Row y now has to show what row y + d showed before. The loop ends d rows above the bottom
    // because the rows below that have just scrolled into view and have no counterpart. It
    // compares one row in three, over the full width.
    for (int y = area.y; y < area.bottom() - d; y += 3)
        for (int x = area.x; x < area.right(); ++x)
            ASSERT_EQ(after.at(x, y), before.at(x, y + d)) << x << "," << y;

    const int view = page.bounds().height;
    real_.key(key::PageDown);
    viewer_.step();
    // Page Down moves by the height of the view less one line, so the last line read stays in
    // sight at the top. Up then takes one more line off, which gives d + view - 2 * step.
    EXPECT_EQ(page.scroll(), d + view - step);
    real_.key(key::Up);
    viewer_.step();
    EXPECT_EQ(page.scroll(), d + view - 2 * step);
    real_.key(key::End);
    viewer_.step();
    EXPECT_EQ(page.scroll(), page.max_scroll());
    real_.key(key::Down);
    viewer_.step();
    EXPECT_EQ(page.scroll(), page.max_scroll()) << "no scrolling past the end";
    real_.key(key::Home);
    viewer_.step();
    EXPECT_EQ(page.scroll(), 0);
    // Positive means away from the user, up the page. Two notches from the top leave the position
    // at 0.
    wheel.wheel = 2;
    real_.push(wheel);
    viewer_.step();
    EXPECT_EQ(page.scroll(), 0) << "no scrolling above the top";
}

TEST_F(HelpViewerTest, TheScrollBarShowsWhereThePageIsAndPagesOnAClick) {
    open(20);
    HelpWindow& w = main();
    PageView& page = w.page();
    const Rect bar{w.pixel_width() - PageView::kScrollBarWidth, HelpWindow::kBarHeight,
                   PageView::kScrollBarWidth, page.bounds().height};
    const Colour face = *translate_colour(sys::ButtonFace);
    // The thumb is recognised by the button face colour, so the first such pixel in the bar is its
    // top edge. With the page at its start it must lie within five pixels of the bar's top.
    const auto thumb_top = find_colour(frame(w), bar, face);
    ASSERT_TRUE(thumb_top);
    EXPECT_LT(thumb_top->y, HelpWindow::kBarHeight + 5);

    // Three pixels above the lower end is well below the thumb. A click there pages down by as
    // much as the Page Down key, a view less one line.
    real_.click(bar.x + bar.width / 2, bar.bottom() - 3, w.hWnd());
    viewer_.step();
    EXPECT_EQ(page.scroll(), page.bounds().height - page.layout().line_step);
    EXPECT_GT(find_colour(frame(w), bar, face)->y, thumb_top->y);
}

TEST_F(HelpViewerTest, ANewRequestReplacesTheTopicInTheSameWindow) {
    open(10);
    // The id is noted first, because main() looks the window up again on each call and would not
    // reveal that a new one had taken its place.
    const WindowId id = main().hWnd();
    open(20);
    EXPECT_EQ(main().hWnd(), id);
    EXPECT_EQ(main().context(), 20);
    EXPECT_EQ(main().page().scroll(), 0);
    // The topic that the second request replaced went into the history, just as if a link had been
    // followed.
    main().back();
    EXPECT_EQ(main().context(), 10);
}

TEST_F(HelpViewerTest, TheSecondaryWindowOpensBesideTheMainOneAndQuitClosesBoth) {
    open(30, "HlpWnd02");
    HelpWindow* second = viewer_.secondary_window();
    ASSERT_NE(second, nullptr);
    // A request for the named window opens that one alone; the main window does not have to exist
    // first.
    EXPECT_EQ(viewer_.main_window(), nullptr);
    EXPECT_EQ(second->context(), 30);
    EXPECT_EQ(real_.window(second->hWnd())->title, "Sample Tutorial");

    open(10);
    ASSERT_NE(viewer_.main_window(), nullptr);
    // The ids are kept because after the quit line the viewer gives null for both windows, and
    // only an id can then be used to ask the platform whether they are gone.
    const WindowId main_id = main().hWnd(), second_id = second->hWnd();
    EXPECT_NE(main_id, second_id);
    EXPECT_EQ(second->context(), 30) << "the main window's request leaves the tutorial alone";
    EXPECT_TRUE(real_.window(main_id)->visible);
    EXPECT_TRUE(real_.window(second_id)->visible);

    request("quit");
    EXPECT_EQ(viewer_.main_window(), nullptr);
    EXPECT_EQ(viewer_.secondary_window(), nullptr);
    EXPECT_EQ(real_.window(main_id), nullptr);
    EXPECT_EQ(real_.window(second_id), nullptr);
    EXPECT_FALSE(app_.ended()) << "the viewer waits for the next request";

    open(20);
    EXPECT_EQ(main().context(), 20);
    // The earlier main window had shown topic 10. The quit line threw that away with the window,
    // so topic 20 has nothing to go back to.
    EXPECT_FALSE(main().can_go_back()) << "a new session starts without history";
}

TEST_F(HelpViewerTest, TheCloseBoxHidesOnlyItsWindowWhileAQuitEventEndsTheViewer) {
    open(10);
    open(30, "HlpWnd02");
    use_close_box(*viewer_.secondary_window());
    viewer_.step();
    // The close box only hides: the window object is still there and can be shown again, unlike
    // after a quit line, which removes it.
    EXPECT_FALSE(viewer_.secondary_window()->Visible());
    EXPECT_TRUE(main().Visible());
    EXPECT_TRUE(viewer_.any_window_shown());
    EXPECT_FALSE(app_.ended());

    open(30, "HlpWnd02");
    EXPECT_TRUE(viewer_.secondary_window()->Visible()) << "the next request shows it again";

    // The key names no window and goes to the active one, which is the tutorial since the last
    // request showed it.
    real_.key(key::Escape);
    viewer_.step();
    EXPECT_FALSE(viewer_.secondary_window()->Visible()) << "Escape closes the active window";

    // The platform's quit event ends the application, while the line "quit" on the input closes
    // the windows and leaves the viewer waiting.
    Event quit;
    quit.kind = EventKind::Quit;
    real_.push(quit);
    viewer_.step();
    EXPECT_TRUE(app_.ended());
}

// The viewer's loop sleeps in wait() until something happens; what woke it is handled by
// the next step, as if it had been polled: a close box still hides its one window.
TEST_F(HelpViewerTest, TheEventAWaitEndsOnIsHandledByTheNextStep) {
    open(10);
    // Queued before wait() is called, so that the wait has something to end on. The event it takes
    // must be kept for the next step.
    real_.key(key::Escape);
    platform_.wait();
    viewer_.step();
    EXPECT_FALSE(main().Visible()) << "the key the wait ended on was lost";

    open(30, "HlpWnd02");
    use_close_box(*viewer_.secondary_window());
    // The same with a close request: it must reach its window and must not be taken for the end of
    // the program.
    platform_.wait();
    viewer_.step();
    EXPECT_FALSE(viewer_.secondary_window()->Visible()) << "the close box was lost";
    EXPECT_FALSE(app_.ended()) << "a close box ends nothing but its window";
}

TEST_F(HelpViewerTest, AFileThatCannotBeShownGivesAClearMessage) {
    struct Case {
        std::string file;
        int context;
        std::string title;
        std::string says;
    };
    const std::string missing = (dir_ / "absent.HLP").string();
    const std::string damaged = write("damaged.HLP", "@topic 1 A\n\n@topic 1 B\n");
    // The explicit length of 7 keeps the bytes after the zero byte, where a plain literal would
    // end.
    const std::string binary = write("binary.HLP", std::string("?_\x03\0\x10\x80\xff", 7));
    // Covers a file that is absent, one named by a relative path, two that open but do not parse,
    // and a sound file without the topic asked for. For the relative path only the quoted name is
    // checked.
    const Case cases[] = {
        {missing, 160, "Help Is Not Available",
         "The help file \"" + missing + "\" cannot be opened: No such file or directory."},
        {"Vexilune Help.HLP", 1950, "Help Is Not Available", "\"Vexilune Help.HLP\""},
        {damaged, 1, "The Help File Is Damaged",
         "Line 3: context 1 is defined twice (first at line 1)."},
        {binary, 160, "The Help File Is Damaged", "Line 1: this line is not UTF-8 text."},
        {file_, 4321, "Topic Not Found",
         "The help file \"" + file_ + "\" has no topic with the context number 4321."},
    };
    // The cases run one after another in the same main window, so each message also has to replace
    // the one before it.
    for (const Case& c : cases) {
        request("context " + std::to_string(c.context) + " - " + c.file);
        HelpWindow& w = main();
        EXPECT_EQ(w.page().topic().title, c.title) << c.file;
        EXPECT_NE(page_text(w).find(c.says), std::string::npos) << page_text(w);
        // The message is drawn: its title shows in the window.
        EXPECT_GT(count_colour(frame(w), page_area(w), kTitle), 30) << c.file;
    }
}

TEST_F(HelpViewerTest, AnUnknownTopicOffersTheContents) {
    open(4321);
    HelpWindow& w = main();
    // The message page contains a link of its own, which must lead to topic 160 of the file that
    // was asked for.
    const auto link = find_colour(frame(w), page_area(w), kLink);
    ASSERT_TRUE(link);
    real_.click(link->x, link->y, w.hWnd());
    viewer_.step();
    EXPECT_EQ(w.context(), 160);
}

TEST_F(HelpViewerTest, AnEditedFileIsReadAfresh) {
    open(10);
    // Replaces the file under the same name. Asking for the same context again must show the new
    // text and not a copy kept from the first request.
    write("VexiluneHelp.HLP", "@topic 10 Edited Title\nNew text.\n");
    open(10);
    EXPECT_EQ(main().page().topic().title, "Edited Title");
}

// --- sizes of screens and pages ---------------------------------------------------------------

struct ScreenCase {
    int width, height;
};

class HelpViewerScreens : public HelpViewerTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // GetParam() is static in GoogleTest, so it can be called here before the base fixture exists.
    HelpViewerScreens() : HelpViewerTest({GetParam().width, GetParam().height, 32, 60}) {}
};

TEST_P(HelpViewerScreens, WindowsFitTheScreenAndTextStaysInsideThePage) {
    const auto [sw, sh] = GetParam();
    open(20);
    open(20, "HlpWnd02");
    for (HelpWindow* w : {viewer_.main_window(), viewer_.secondary_window()}) {
        // The bounds the window was opened with must lie wholly on the screen, also on the
        // smallest one.
        const Rect r = real_.window(w->hWnd())->spec.bounds;
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.right(), sw);
        EXPECT_LE(r.bottom(), sh);
        EXPECT_EQ(frame(*w).size(), (Size{r.width, r.height}));
        // The right margin of the page, up to the scroll bar, holds no text.
        const Rect page = page_area(*w);
        // The strip begins four pixels into the right margin and ends at the scroll bar. Every
        // pixel of it has to be background.
        const Rect margin{page.right() - kMargin + 4, page.y, kMargin - 4, page.height};
        EXPECT_EQ(count_colour(frame(*w), margin, kBackground), margin.width * margin.height)
            << sw << "x" << sh;
        // Without this check an empty page would pass, since its margin is blank too.
        EXPECT_GT(count_colour(frame(*w), page, kText), 500);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, HelpViewerScreens,
                         ::testing::Values(ScreenCase{640, 480}, ScreenCase{801, 601},
                                           ScreenCase{1366, 768}, ScreenCase{3840, 2160}));

TEST(HelpPageLayout, LinesFitTheWidthAndLinksAreFoundWhereTheyAre) {
    const HelpFile f = parse_help_file(sample_file());
    for (const Topic* t : {f.find(10), f.find(20), f.find(160)})
        for (int width : {151, 401, 620, 1001}) {
            const PageLayout page = layout_page(*t, width);
            int previous_top = 0;
            for (size_t i = 0; i < page.pieces.size(); ++i) {
                const PagePiece& p = page.pieces[i];
                EXPECT_LE(p.box.right(), width - kMargin) << p.text << " at " << width;
                EXPECT_GE(p.box.x, kMargin);
                // Pieces on one line share their top, so equal values are allowed; only a step
                // back up the page is wrong.
                EXPECT_GE(p.box.y, previous_top) << "pieces run down the page";
                previous_top = p.box.y;
                // Starting at i + 1 compares each pair of pieces once and no piece with itself.
                for (size_t j = i + 1; j < page.pieces.size(); ++j) {
                    const Rect o = page.pieces[j].box;
                    EXPECT_TRUE(p.box.intersected(o).empty())
                        << p.text << " / " << page.pieces[j].text;
                }
                if (p.link) {
                    // Both points lie just inside the box, near opposite corners: right() and
                    // bottom() are the first positions outside, so 1 is taken off.
                    EXPECT_EQ(page.link_at({p.box.x + 1, p.box.y + 1}), p.link);
                    EXPECT_EQ(page.link_at({p.box.right() - 1, p.box.bottom() - 1}), p.link);
                }
            }
            EXPECT_GT(page.height, page.pieces.back().box.bottom());
            // The corner of the page lies in the margin, where link_at() answers 0 for no link.
            EXPECT_EQ(page.link_at({0, 0}), 0);
        }
}

TEST(HelpPageLayout, ALineNeverBreaksWhereThereIsNoBlank) {
    Topic t;
    t.title = "T";
    Block b;
    // The full stop follows the link with no blank between them, but belongs to another run. The
    // end of a run must not be taken for a place to break the line.
    b.runs = parse_runs("Escape or Space closes a pattern; see [Keys and Mouse](170). Then more.");
    t.blocks.push_back(b);
    // Trying each width in turn moves the end of the line across the link and the full stop one
    // pixel at a time, so the width at which just the full stop would no longer fit is among them.
    for (int width = 80; width <= 480; ++width) {
        const PageLayout page = layout_page(t, width);
        const PagePiece* stop = nullptr;
        const PagePiece* link = nullptr;
        for (const PagePiece& p : page.pieces) {
            if (p.text.starts_with(".")) stop = &p;
            if (p.link) link = &p; // the link's last piece
        }
        ASSERT_TRUE(stop && link);
        EXPECT_EQ(stop->box.y, link->box.y) << "width " << width;
        // The full stop starts exactly where the link's last piece ends, with no gap. A link
        // wrapped over two lines is why the last piece counts.
        EXPECT_EQ(stop->box.x, link->box.right()) << "width " << width;
    }
}

} // namespace
} // namespace vx::help::help_viewer
