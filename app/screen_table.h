#pragma once
// INTERIM SHIM until the framework's screen table lands: not to be committed.
#include "runtime/application.h"
#include "runtime/form.h"

#include <string>
#include <string_view>

namespace vx {
struct ScreenInfo {
    int toolbar = -1;
};
struct ScreenRow {
    std::string name;
    ScreenInfo info;
    Form& (*load)(Application&);
};
const ScreenRow* find_screen(std::string_view name);
Form& load_screen(Application& app, std::string_view name);
bool add_screen(ScreenRow row);
} // namespace vx

#define VX_SCREEN(cls, ...)                                                                        \
    static const bool vx_registered_##cls =                                                        \
        ::vx::add_screen({#cls, ::vx::ScreenInfo __VA_ARGS__,                                      \
                          [](::vx::Application& a) -> ::vx::Form& { return a.form<cls>(); }});
