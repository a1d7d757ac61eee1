// The sound test as the engineer uses it from the sound sub-menu: the loading pause with its
// notice and hourglass, looping until the next request, the "Sound Location Error" box for
// every file or device that cannot play, and who stops a running sound and who does not.
#include "patterns/frmGeometry.h"
#include "test_main_fixture.h"
#include "tests/support/wav_writer.h"

#include <filesystem>
#include <unistd.h>

namespace vx::test::sound {
namespace {

namespace fs = std::filesystem;

const std::string kToneText = " Sorry. Unable to carry out Sound Check. \r\n\r\n"
                              " The file is either missing, corrupt, \r\n"
                              " or the system is unable play wav sound files. ";
const std::string kMusicText = " Sorry. Unable to carry out Music Test. \r\n\r\n"
                               " The file is either missing, corrupt, \r\n"
                               " or the system is unable play wav sound files. ";

class SoundTest : public ::testing::Test, public MainWindowFixture {
protected:
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) / ("vx-sound-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        write_wav(folder / "tone.wav", std::vector<int16_t>(882, 3000));
        write_wav(folder / "music.wav", std::vector<int16_t>(1764, -3000));
        platform.set_program_folder(folder.string());
        start();
    }
    void TearDown() override { fs::remove_all(folder); }

    MultiButton& sound(int i) { return main().ctl<MultiButton>("Sound", i); }
    // Opens the sound sub-menu the way a user does (over Tools, then over "Sound") and
    // clicks the option; returns the milliseconds the click took.
    uint64_t choose(int i) {
        point_at(cmd(12));
        point_at(tool(15));
        point_at(sound(i));
        pointer_before = platform.cursor();
        const uint64_t before = platform.ticks_ms();
        click(sound(i));
        return platform.ticks_ms() - before;
    }
    // The hourglass is gone again: the pointer is the one of the option under it.
    void expect_pointer_back() {
        EXPECT_NE(platform.cursor(), Cursor::Hourglass);
        EXPECT_EQ(platform.cursor(), pointer_before);
    }
    std::string tone() const { return (folder / "tone.wav").string(); }
    std::string music() const { return (folder / "music.wav").string(); }
    std::vector<std::string> plays(std::initializer_list<std::string> files) const {
        std::vector<std::string> out;
        for (const std::string& f : files) out.push_back(f.empty() ? "stop" : "play:" + f);
        return out;
    }

    fs::path folder;
    Cursor pointer_before = Cursor::Default;
};

TEST_F(SoundTest, ToneLoopsAfterAboutASecondUntilSoundOff) {
    const uint64_t took = choose(1);
    EXPECT_GE(took, 500u);
    EXPECT_LE(took, 1500u);
    EXPECT_EQ(platform.sounds(), plays({"", tone()}));
    EXPECT_EQ(platform.playing(), tone());
    EXPECT_TRUE(sound(1).Value());
    EXPECT_FALSE(main().TxtLoad.Visible());
    expect_pointer_back();
    EXPECT_TRUE(platform.message_boxes().empty());

    app.run_for(5000); // it keeps looping: nobody stops it
    EXPECT_EQ(platform.playing(), tone());

    const uint64_t off = choose(3);
    EXPECT_LT(off, 100u); // no loading pause for a stop
    EXPECT_EQ(platform.sounds(), plays({"", tone(), ""}));
    EXPECT_EQ(platform.playing(), "");
    EXPECT_TRUE(sound(3).Value());
    EXPECT_FALSE(sound(1).Value());
}

TEST_F(SoundTest, MusicStopsTheToneAtOnceAndShowsTheLoadingNoticeWhileItWaits) {
    choose(1);
    struct Seen {
        std::string playing;
        bool notice = false;
        Cursor cursor = Cursor::Default;
        Colour at_notice = 0;
    };
    std::vector<Seen> seen;
    const Rect notice = main().TxtLoad.screen_bounds();
    platform.while_waiting = [&] {
        Colour yellow = 0;
        // Any yellow letter of "LOADING SOUND FILE....." on the screen.
        for (int y = notice.y; y < notice.bottom(); ++y)
            for (int x = notice.x; x < notice.right(); ++x)
                if (platform.screen().at(x, y) == 0x0000FFFF) yellow = 0x0000FFFF;
        seen.push_back({platform.playing(), main().TxtLoad.Visible(), platform.cursor(), yellow});
    };
    choose(2);
    platform.while_waiting = nullptr;

    ASSERT_FALSE(seen.empty());
    for (const Seen& s : seen) {
        EXPECT_EQ(s.playing, ""); // the tone ended before the pause began
        EXPECT_TRUE(s.notice);
        EXPECT_EQ(s.cursor, Cursor::Hourglass);
        EXPECT_EQ(s.at_notice, 0x0000FFFFu);
    }
    EXPECT_EQ(platform.sounds(), plays({"", tone(), "", music()}));
    EXPECT_EQ(platform.playing(), music());
    EXPECT_FALSE(sound(1).Value());
    EXPECT_TRUE(sound(2).Value());
    EXPECT_FALSE(main().TxtLoad.Visible());
    expect_pointer_back();
}

TEST_F(SoundTest, SoundOffWhileNothingPlaysStillSendsTheStop) {
    choose(3);
    EXPECT_EQ(platform.sounds(), plays({""}));
    EXPECT_TRUE(platform.message_boxes().empty());
    EXPECT_FALSE(main().TxtLoad.Visible());
}

// Every file that cannot play, and a machine without a sound device, give the same box once;
// afterwards nothing plays and neither Tone nor Music is checked.
TEST_F(SoundTest, EverySoundThatCannotPlayGivesTheLocationErrorOnce) {
    struct Case {
        std::string what;
        std::optional<std::vector<uint8_t>> file; // none: missing
        bool device = true;
    };
    std::vector<Case> cases = {{"missing", std::nullopt}, {"no sound device", std::nullopt, false}};
    cases.back().file = wav_bytes(s16_bytes(std::vector<int16_t>(100, 5)));
    for (BrokenWav& b : broken_wavs()) cases.push_back({b.what, std::move(b.bytes)});

    for (const Case& c : cases)
        for (int option : {1, 2}) {
            SCOPED_TRACE(c.what + (option == 1 ? " (tone)" : " (music)"));
            const fs::path file = folder / (option == 1 ? "tone.wav" : "music.wav");
            fs::remove(file);
            if (c.file) write_file(file, *c.file);
            platform.audio_device = c.device;
            const size_t boxes = platform.message_boxes().size();
            choose(option);

            ASSERT_EQ(platform.message_boxes().size(), boxes + 1);
            const MessageBoxSpec& box = platform.message_boxes().back();
            EXPECT_EQ(box.title, "Sound Location Error");
            EXPECT_EQ(box.text, option == 1 ? kToneText : kMusicText);
            EXPECT_EQ(box.icon, MessageIcon::Critical);
            ASSERT_EQ(box.buttons.size(), 1u);
            EXPECT_EQ(box.buttons[0].label, "OK");
            EXPECT_EQ(platform.playing(), "");
            EXPECT_EQ(platform.sounds().back(), "stop");
            EXPECT_FALSE(sound(1).Value());
            EXPECT_FALSE(sound(2).Value());
            EXPECT_FALSE(main().TxtLoad.Visible());
            expect_pointer_back();
        }
}

TEST_F(SoundTest, ClicksDuringTheLoadingPauseAreHandled) {
    // Over the toolbar's first button while the tone loads: panel 1 follows the pointer.
    bool moved = false;
    const Rect geometry = cmd(0).screen_bounds();
    platform.while_waiting = [&] {
        if (moved) return;
        moved = true;
        platform.move_mouse(geometry.x + 5, geometry.y + 5);
    };
    choose(1);
    platform.while_waiting = nullptr;
    EXPECT_EQ(panel(1), " Set Display Position");
    EXPECT_EQ(platform.playing(), tone());

    // "Sound Off" clicked while the music loads has the last word: nothing starts, and
    // there is nothing to report.
    bool clicked = false;
    platform.while_waiting = [&] {
        if (clicked) return;
        clicked = true;
        const Rect off = sound(3).screen_bounds();
        platform.click(off.x + off.width / 2, off.y + off.height / 2);
    };
    choose(2);
    platform.while_waiting = nullptr;
    EXPECT_TRUE(clicked);
    EXPECT_EQ(platform.playing(), "");
    EXPECT_EQ(platform.sounds(), plays({"", tone(), "", ""}));
    EXPECT_TRUE(sound(3).Value());
    EXPECT_FALSE(sound(2).Value());
    EXPECT_TRUE(platform.message_boxes().empty());
    EXPECT_FALSE(main().TxtLoad.Visible());
    expect_pointer_back();
}

// The pause waits for the clock to reach the next whole second after the nearest one; a
// clock that passes midnight first ends it.
TEST_F(SoundTest, MidnightEndsTheLoadingPause) {
    struct Case {
        double clock; // seconds since midnight when the option is clicked
        uint64_t min_ms, max_ms;
    };
    const Case cases[] = {
        {86398.7, 1250, 1350}, // waits for 86400, which the clock never shows
        {86399.6, 350, 450},   // waits for 86401
        {86399.2, 750, 850},   // waits for 86400
        {40000.4, 550, 650},   // an ordinary second: 40001
        {40000.5, 450, 550},   // halves go to the even second: 40000, so 40001
        {40001.5, 1450, 1550}, // and 40002, so 40003
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        // Hover over the menus first: the click itself then takes no time before the pause.
        point_at(cmd(12));
        point_at(tool(15));
        // On a whole second of the virtual clock, so the clock reads the case's time exactly.
        platform.advance(1000 - platform.ticks_ms() % 1000);
        platform.set_time_of_day(c.clock - static_cast<double>(platform.ticks_ms() / 1000));
        // A pause that never ends would hang the test; give up after ten seconds instead.
        const uint64_t began = platform.ticks_ms();
        platform.while_waiting = [&] {
            if (platform.ticks_ms() - began > 10000) app.End();
        };
        click(sound(1));
        platform.while_waiting = nullptr;
        ASSERT_FALSE(app.ended());
        const uint64_t took = platform.ticks_ms() - began;
        EXPECT_GE(took, c.min_ms);
        EXPECT_LE(took, c.max_ms);
        EXPECT_EQ(platform.playing(), tone());
    }
}

TEST_F(SoundTest, PatternScreensAndTheSoundEntryLeaveItPlayingShutdownStopsIt) {
    choose(1);
    const size_t requests = platform.sounds().size();
    platform.key(key::F2);
    app.run_for(0);
    ASSERT_TRUE(app.is_loaded<frmGeometry>());
    platform.key(key::Escape);
    app.run_for(0);
    EXPECT_EQ(platform.sounds().size(), requests);
    EXPECT_EQ(platform.playing(), tone());

    // "Sound" only shows both tests unchecked.
    point_at(cmd(12));
    click(tool(15));
    EXPECT_EQ(platform.playing(), tone());
    EXPECT_EQ(platform.sounds().size(), requests);
    EXPECT_FALSE(sound(1).Value());
    EXPECT_FALSE(sound(2).Value());

    click(main().cmdExit);
    click(main().lblYES);
    EXPECT_TRUE(app.ended());
    EXPECT_EQ(platform.playing(), "");
    EXPECT_EQ(platform.sounds().back(), "stop");
}

TEST_F(SoundTest, TheAboutEntryStopsIt) {
    choose(2);
    ASSERT_EQ(platform.playing(), music());
    point_at(cmd(12));
    click(tool(14));
    EXPECT_EQ(platform.playing(), "");
    EXPECT_EQ(platform.sounds().back(), "stop");
    EXPECT_FALSE(sound(2).Value());
    EXPECT_FALSE(main().frSound.Visible());
    EXPECT_FALSE(main().frHelp.Visible());
}

} // namespace
} // namespace vx::test::sound
