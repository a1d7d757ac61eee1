#pragma once
// The About box: a small fixed dialog whose top strip scrolls the credits upwards without
// end, yellow on black fading to light blue and blue at the strip's edges, above the
// version line, the notices and OK. The main window is disabled while it is open.
#include "about/basAbout.h"
#include "runtime/controls/label.h"
#include "runtime/controls/picture_box.h"
#include "runtime/form.h"
#include "runtime/timer.h"
#include "widgets/MultiButton.h"

#include <cstdint>
#include <string>

namespace vx {

class frmAbout : public Form {
public:
    explicit frmAbout(Application& app);

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    const std::string& Credits() const { return mCredits; }

    Timer& timText;
    PictureBox& picText;
    Label& lblTitle;
    MultiButton& cmdOK;

private:
    void BuildCredits();
    // One frame of the credits: composed off-screen, copied to the dialog in one block.
    void timText_Timer();
    void cmdOK_Click();

    std::string mCredits;
    bool mStarted = false;
    CanvasInfo mBackground; // the strip's background with its two bands, made once
    int16_t mScrollPos = 0; // twips from the strip's top down to the text's top
};

} // namespace vx
