#include "app/game_start.h"

#include "app/data_folder.h"
#include "assets/generated_assets.h"
#include "host/random.h"
#include "host/scene_manager.h"
#include "ui/scenes.h"

namespace app {

host::EngineConfig EngineConfigFor(const AppOptions& options) {
  host::EngineConfig config;
  config.screenWidth = options.screen.width;
  config.screenHeight = options.screen.height;
  config.dpi = options.screen.dpi;
  config.platform = options.platform;
  if (options.language) config.systemLanguage = *options.language;
  config.prefsFolder = options.prefsFolder;
  config.assetsFolder = FindDataFolder();
  return config;
}

void StartGame(const AppOptions& options) {
  if (options.seed) host::Random::FixSeed(*options.seed);
  // Both front ends load the same resources, so a script behaves alike in both.
  assets::RegisterGeneratedAssets();
  RegisterScenes();
  host::SceneManager::LoadSceneNow(options.skipSplash ? kGameScene : kSplashScene);
}

}  // namespace app
