#pragma once
// The text-entry box, as the classic InputBox asks: a prompt, one line of text, OK and
// Cancel (Return and Escape do the same). It is modal to the form that asks: that form takes
// no input while the box is up. The text comes to the handler given when OK is chosen,
// after the box has gone; Cancel just closes it.
#include "runtime/controls/label.h"
#include "runtime/controls/text_box.h"
#include "runtime/form.h"
#include "widgets/MultiButton.h"

#include <functional>
#include <string>

namespace vx {

class frmInputBox : public Form {
public:
    using Answer = std::function<void(const std::string& text)>;

    explicit frmInputBox(Application& app);

    // Shows the box, centred, with the typing in the text box, which starts with text.
    void Ask(const std::string& prompt, const std::string& title, const std::string& text,
             Answer ok);

    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_Unload(int& Cancel) override;

    Label& lblPrompt;
    TextBox& txtValue;
    MultiButton& cmdOK;
    MultiButton& cmdCancel;

private:
    void cmdOK_Click();
    void cmdCancel_Click();

    Answer ok_;
    // The form disabled while the box is up, by name: it may go before the box does.
    std::string owner_;
};

// Makes the box's layout known (register_widgets does).
void register_input_box_layout();

} // namespace vx
