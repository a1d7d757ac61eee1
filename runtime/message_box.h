#pragma once
// The classic message box: its style and answer values, and the box a style asks for.
#include "platform.h"

#include <string>

namespace vx {

// Message box styles and answers, the classic values.
namespace mb {
constexpr int OKOnly = 0, OKCancel = 1, YesNo = 4, Critical = 16, Question = 32, Exclamation = 48,
              Information = 64, MsgBoxHelpButton = 16384;
constexpr int OK = 1, Cancel = 2, Yes = 6, No = 7, Help = 100;
} // namespace mb

MessageBoxSpec message_box_spec(const std::string& text, int style, const std::string& title);

} // namespace vx
