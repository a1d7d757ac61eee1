// The sound test on the main window's sound sub-menu: Tone and Music loop their WAV file
// after a loading pause of about a second, "Sound Off" stops it.
#include "app/frmMain.h"
#include "runtime/application.h"
#include "runtime/rounding.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace vx {

namespace {

constexpr const char* kToneFile = "tone.wav";
constexpr const char* kMusicFile = "music.wav";
constexpr const char* kTitle = "Sound Location Error";
constexpr const char* kToneLine = " Sorry. Unable to carry out Sound Check. ";
constexpr const char* kMusicLine = " Sorry. Unable to carry out Music Test. ";
constexpr const char* kSecondLine = " The file is either missing, corrupt, ";
constexpr const char* kThirdLine = " or the system is unable play wav sound files. ";
constexpr int kHourglass = 11;
// The longest stretch the loading pause waits for events at a time: short enough to see the
// clock pass midnight, long enough to cost nothing.
constexpr int kWaitSliceMs = 50;

} // namespace

void frmMain::ConnectSoundTest() {
    on_click("Sound", &frmMain::Sound_Click);
}

// The option is already checked when this runs.
void frmMain::Sound_Click(int Index) {
    switch (Index) {
    case 1:
        WAVStop();
        WAVLoop1K();
        break;
    case 2:
        WAVStop();
        WAVLoopMusic();
        break;
    case 3:
        WAVStop();
        break;
    default:
        break;
    }
}

// Sent even when nothing plays: the request itself is what ends a loop.
void frmMain::WAVStop() {
    // Not `= " "`: optimised, GCC 12 takes that for an overlapping copy (-Wrestrict).
    mSoundName.assign(1, ' ');
    app().platform().stop_sound();
    mSoundPlaying = false;
    ++mSoundRequests;
}

void frmMain::WAVLoop1K() {
    WAVLoop(kToneFile, kToneLine);
}

void frmMain::WAVLoopMusic() {
    WAVLoop(kMusicFile, kMusicLine);
}

void frmMain::WAVLoop(const char* file_name, const char* first_line) {
    Application& a = app();
    const int request = mSoundRequests;
    a.DoEvents();
    TxtLoad.SetVisible(true);
    a.SetScreenMousePointer(kHourglass);
    Refresh(); // on the screen before the pause, not after its first slice

    // Until the clock reads the whole second nearest to now, plus one; the clock running
    // back (midnight) also ends it. Clicks and keys are handled meanwhile.
    const double end = CLng(a.Timer()) + 1.0;
    for (double last = a.Timer(), now = last; now < end && !a.ended(); last = now) {
        const int left = static_cast<int>(std::ceil((end - now) * 1000));
        a.run_for(std::clamp(left, 1, kWaitSliceMs));
        now = a.Timer();
        if (now < last) break;
    }

    // A stop or another sound chosen during the pause has the last word; so has the end of
    // the program.
    if (a.ended() || request != mSoundRequests) {
        TxtLoad.SetVisible(false);
        a.SetScreenMousePointer(0);
        return;
    }
    // Joined by the system's own separator: the path is shown to the player as it is.
    const std::string path = (std::filesystem::path(a.Path()) / file_name).string();
    if (Application::FileExists(path)) mSoundName = path;
    // A missing file is not handed to the player: the blank name would only fail there.
    mSoundPlaying = mSoundName != " " && a.platform().play_sound_loop(mSoundName).empty();
    TxtLoad.SetVisible(false);
    a.SetScreenMousePointer(0);

    if (!mSoundPlaying) {
        a.MsgBox(std::string(first_line) + "\r\n\r\n" + kSecondLine + "\r\n" + kThirdLine,
                 mb::Critical, kTitle);
        WAVStop();
        UncheckSoundTests();
    }
}

void frmMain::UncheckSoundTests() {
    ctl<MultiButton>("Sound", 1).SetValue(false);
    ctl<MultiButton>("Sound", 2).SetValue(false);
}

} // namespace vx
