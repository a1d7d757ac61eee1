/*
 * Translates a classic style number into the box to show, reading the icon, the buttons and the
 * Help button from separate bits, so that styles combine by addition.
 */
#include "message_box.h"

namespace vx {

MessageBoxSpec message_box_spec(const std::string& text, int style, const std::string& title) {
    MessageBoxSpec spec;
    spec.title = title;
    spec.text = text;
    // Style 16420 is 16384 + 32 + 4: this mask leaves 32, Question.
    switch (style & 0x70) {
    case mb::Critical:
        spec.icon = MessageIcon::Critical;
        break;
    case mb::Question:
        spec.icon = MessageIcon::Question;
        break;
    case mb::Exclamation:
        spec.icon = MessageIcon::Exclamation;
        break;
    case mb::Information:
        spec.icon = MessageIcon::Information;
        break;
    default:
        break;
    }
    switch (style & 0x7) {
    case mb::OKCancel:
        spec.buttons = {{"OK", mb::OK, true, false}, {"Cancel", mb::Cancel, false, true}};
        break;
    case mb::YesNo:
        spec.buttons = {{"Yes", mb::Yes, true, false}, {"No", mb::No, false, true}};
        break;
    // Button values other than 1 and 4 get a single OK.
    default:
        spec.buttons = {{"OK", mb::OK, true, true}};
        break;
    }
    if (style & mb::MsgBoxHelpButton) spec.buttons.push_back({"Help", mb::Help, false, false});
    return spec;
}

} // namespace vx
