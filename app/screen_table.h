#pragma once
// Every screen of the program registers itself once, in its own source file, with
// VX_SCREEN. The main window, the function keys, the renderer and the tests open screens
// only through this table, so the shell never needs to know a screen's type.
#include "app/pattern_rules.h"
#include "runtime/application.h"

#include <string>
#include <string_view>
#include <vector>

namespace vx {

class Application;
class Form;

// How the screen's button looks on the main window's toolbar.
struct ToolbarButton {
    // Buttons stand in the order of their slots, top to bottom, the sub-menu buttons below
    // them. Slots go in tens, so a new screen fits between two without renumbering.
    int slot = 0;
    const char* caption = "";
    // The picture asset beside the caption (tools/gen_assets draws it).
    const char* miniature = "";
    // Status panel 1 while the pointer is on the button.
    const char* status = "";
    // The pressed fill, as a layout colour, where it is not the toolbar's own.
    const char* active_fill = nullptr;
};

struct ScreenInfo {
    // The main window's toolbar button cmd(i) that opens the screen, -1 for none.
    int toolbar = -1;
    ToolbarButton button = {};
    // How that button opens it when a plain Show will not do (the ramp's depth check).
    void (*open)(Application&) = nullptr;
    // The protocol's rules, for screens built on PatternScreen.
    PatternRules pattern = {};
    // The help topic F1 opens on the screen (topic:: in app/ContextIDs.h); 0 for none.
    int help = 0;
};

struct ScreenRow {
    std::string name;
    ScreenInfo info;
    // The function key that opens the screen (113 to 120), read from its layout's Tag; 0
    // for none.
    int tag = 0;
    Form& (*load)(Application&) = nullptr;
    Form* (*loaded)(const Application&) = nullptr;
};

void register_screen(std::string name, ScreenInfo info, Form& (*load)(Application&),
                     Form* (*loaded)(const Application&));

const std::vector<ScreenRow>& screen_rows();
const ScreenRow* find_screen(std::string_view name);
// The row of a screen that must have one; throws std::logic_error naming the screen when it
// did not register, so a forgotten VX_SCREEN fails at once instead of giving default rules.
const ScreenRow& require_screen(std::string_view name);
const ScreenRow* find_screen_by_tag(int tag);
const ScreenRow* find_screen_by_toolbar(int index);
// A screen as the engineer names it: its form name ("frmGeometry") or its toolbar caption
// ("Geometry"), in any case, without the caption's padding or access-key ampersands. Null
// when no screen is called that.
const ScreenRow* find_screen_by_name_or_caption(std::string_view name);
// What find_screen_by_name_or_caption takes, one entry a screen: the toolbar captions in
// toolbar order ("Geometry"), then the form names of the screens without a button.
std::vector<std::string> screen_names_for_users();

// Loads the screen (raising its Load) if it is not loaded; throws std::out_of_range for a
// name no screen has.
Form& load_screen(Application& app, std::string_view name);
// Opens the screen as its toolbar button does: its own opener, or Show.
void open_screen(Application& app, const ScreenRow& row);
// Shows the screen with that function-key tag; false when there is none.
bool show_tagged_screen(Application& app, int tag);

} // namespace vx

// Registers a screen class; the build finds this line and calls the function it defines.
#define VX_SCREEN(Type, ...)                                                                       \
    void vx_register_screen_##Type() {                                                             \
        ::vx::register_screen(                                                                     \
            #Type, ::vx::ScreenInfo __VA_ARGS__,                                                   \
            [](::vx::Application& a) -> ::vx::Form& { return a.form<::vx::Type>(); },              \
            [](const ::vx::Application& a) -> ::vx::Form* {                                        \
                return a.loaded_form<::vx::Type>();                                                \
            });                                                                                    \
    }
