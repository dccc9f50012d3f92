#pragma once
// What every way of running the game does first, so the window and the headless driver
// start the same game from the same options.

#include "app/app_options.h"
#include "host/engine.h"

namespace app {

host::EngineConfig EngineConfigFor(const AppOptions& options);
// With the engine current: reads the services configuration (reporting a damaged one in one
// line and then running with none) and puts the chosen services into the run.
void StartServices(const AppOptions& options);
// With the engine current: fixes the seed when asked, registers the scenes and loads the
// first one (the splash, or "Game" with --skip-splash).
void StartGame(const AppOptions& options);

}  // namespace app
