#pragma once
// How a pattern screen answers the protocol's keys and clicks: one row of rules per screen.
namespace vx {

enum class LeftPress { ShowMain, Unload, HideSelf };

struct PatternRules {
    // The options panel given to the key protocol (Shift toggles it), or null for none.
    const char* panel = nullptr;
    // Escape and Space unload the screen (true) or hide it (false).
    bool unload_on_escape = false;
    LeftPress left_press = LeftPress::ShowMain;
    // The context the panel's Help button opens; 0 when the screen has no Help button.
    int help_context = 0;
};

} // namespace vx
