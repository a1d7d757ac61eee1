#pragma once
// What the screens ask of the main window: to come back, and to stand aside while a
// screen that wants all the input is up. They reach it through these, not through its type.
namespace vx {

class Application;

// Shows the main window, loading it first when it is not loaded.
void ShowMain(Application& app);
// Enables or disables the main window, loading it first when it is not loaded.
void EnableMain(Application& app, bool enabled);
// Disables the main window when it is loaded; an unloaded one has nothing to take input.
void DisableLoadedMain(Application& app);
// Back from a screen that stood in for it: shown, enabled and maximised.
void RestoreMain(Application& app);

} // namespace vx
