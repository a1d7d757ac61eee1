#pragma once
// The convergence screen: a 20 by 20 grid of filled dots in one of four sizes, or a page of
// small text in one of four point sizes, in white, red, green or blue, for colour
// convergence and focus. It keeps no persistent image: every Paint draws again.
#include "app/PatternScreen.h"
#include "widgets/MultiButton.h"

#include <string>

namespace vx {

class frmConvergence : public PatternScreen {
public:
    explicit frmConvergence(Application& app);

    void Form_Activate() override;
    void Form_Paint() override;
    void DrawDotGrid();
    void PrintTextPage();

    MultiButton& fraCol;

private:
    void optColour_Click(int Index);
    void optDot_Click(int Index);
    bool mDotMode = false;
    double mRadius = 0;
    std::string mTextLine;
};

} // namespace vx
