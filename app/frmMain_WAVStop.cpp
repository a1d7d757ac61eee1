// A stand-in for the sound test's stop, which belongs to the sound test: it ends whatever
// loop plays. The sound test's own version (with its sound name and last result) replaces
// this file.
#include "app/frmMain.h"
#include "runtime/application.h"

namespace vx {

void frmMain::WAVStop() {
    app().platform().stop_sound();
}

} // namespace vx
