/*
 * Asks the user for one line of text while the form that asked is disabled, and hands the text to
 * a callback. Ask fills the controls, keeps the callback in ok_ and the asking form's name in
 * owner_, then shows the box. Buttons and keys both end by unloading the form, and Form_Unload
 * enables the asking form again. The layout has to be registered before a box is built, because
 * the constructor finds its controls by name.
 */
#include "widgets/frmInputBox.h"

#include "runtime/application.h"
#include "runtime/layout.h"

namespace vx {

namespace input_box {

constexpr const char* kLayout = R"(
Begin Style InputBoxButton
   Top = 1530
   Width = 1335
   Height = 375
   Font = "MS Sans Serif", 8.25
   ForeColor = &H00000000&
   BorderColor = &H00000000&
   FillColor = &H00FFC0C0&
   ActiveFillColor = &H00FFC0C0&
   HoverFillColor = &H00FF8080&
   BackColor = &H00C0FFFF&
   CornerRadius = 10
End

Begin Form frmInputBox
   BorderStyle = 3
   StartUpPosition = 2
   ShowInTaskbar = False
   ControlBox = False
   KeyPreview = True
   Width = 6210
   Height = 2310
   BackColor = &H00C0FFFF&
   AutoRedraw = False
   Begin Label lblPrompt
      Left = 120
      Top = 120
      Width = 5880
      Height = 855
      WordWrap = True
      BackStyle = 0
      ForeColor = &H00000000&
      Font = "MS Sans Serif", 8.25
   End
   Begin TextBox txtValue
      Left = 120
      Top = 1050
      Width = 5880
      Height = 315
      Font = "MS Sans Serif", 8.25
   End
   Begin MultiButton cmdOK
      Style = "InputBoxButton"
      Left = 3180
      Caption = "OK"
   End
   Begin MultiButton cmdCancel
      Style = "InputBoxButton"
      Left = 4665
      Caption = "Cancel"
   End
End
)";

} // namespace input_box

void register_input_box_layout() {
    register_layout("frmInputBox", input_box::kLayout);
}

frmInputBox::frmInputBox(Application& app)
    : Form(app, "frmInputBox"), lblPrompt(ctl<Label>("lblPrompt")),
      txtValue(ctl<TextBox>("txtValue")), cmdOK(ctl<MultiButton>("cmdOK")),
      cmdCancel(ctl<MultiButton>("cmdCancel")) {
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void frmInputBox::Ask(const std::string& prompt, const std::string& title, const std::string& text,
                      Answer ok) {
    SetCaption(title);
    lblPrompt.SetCaption(prompt);
    txtValue.SetText(text);
    ok_ = std::move(ok);
    Form* asking = app().ActiveForm();
    // If Ask is called again while the box is up, the first owner_ is kept, since that is the form
    // still waiting to be enabled; the texts and callback are replaced.
    if (asking && asking != this && owner_.empty()) {
        owner_ = asking->Name();
        asking->SetEnabled(false);
    }
    Show();
    set_focus(&txtValue);
}

void frmInputBox::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode == key::Return) {
        // Zeroing KeyCode uses up the key, so the focused control does not act on it too.
        KeyCode = 0;
        cmdOK_Click();
    } else if (KeyCode == key::Escape) {
        KeyCode = 0;
        cmdCancel_Click();
    }
}

// However the box goes, the form that asked takes input again.
void frmInputBox::Form_Unload(int&) {
    // Looking the form up by name means that one already closed is simply not found.
    for (int i = 0; i < app().FormsCount(); ++i)
        if (Form& f = app().FormsItem(i); f.Name() == owner_) f.SetEnabled(true);
    owner_.clear();
}

// The box goes first, so the handler may open what it likes, another box included.
void frmInputBox::cmdOK_Click() {
    // The callback and text move into locals first, so nothing after the unload depends on the
    // form's members.
    Answer ok = std::move(ok_);
    const std::string text = txtValue.Text();
    app().unload(*this);
    if (ok) ok(text);
}

void frmInputBox::cmdCancel_Click() {
    app().unload(*this);
}

} // namespace vx
