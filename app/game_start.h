#pragma once
// What every way of running the game does first, so the window and the headless driver
// start the same game from the same options.

#include <memory>
#include <optional>
#include <string>

#include "app/app_options.h"
#include "host/engine.h"
#include "host/folder_lock.h"

namespace app {

// The user's data folder of this run: --prefs, or the default one.
std::string DataFolderOf(const AppOptions& options);
// Why this run must not start, in one line for the player, or nothing: the game's own data
// is not installed, or another Upturn runs on the same data folder (it would write back its
// own records over this one's). While the run goes on, `lock` holds the data folder.
std::optional<std::string> RefuseStart(const AppOptions& options,
                                       std::unique_ptr<host::FolderLock>& lock);

host::EngineConfig EngineConfigFor(const AppOptions& options);
// With the engine current: reads the services configuration (reporting a damaged one in one
// line and then running with none) and puts the chosen services into the run.
void StartServices(const AppOptions& options);
// With the engine current: fixes the seed when asked, registers the scenes and loads the
// first one (the splash, or "Game" with --skip-splash).
void StartGame(const AppOptions& options);

}  // namespace app
