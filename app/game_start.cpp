#include "app/game_start.h"

#include <filesystem>

#include "app/data_folder.h"
#include "assets/generated_assets.h"
#include "board/board_manager.h"
#include "host/log.h"
#include "host/prefs_store.h"
#include "host/random.h"
#include "host/scene_manager.h"
#include "services/services_setup.h"
#include "ui/scenes.h"
#include "ui/store_page.h"

namespace app {

std::string DataFolderOf(const AppOptions& options) {
  return options.prefsFolder.empty() ? host::PrefsStore::DefaultFolder() : options.prefsFolder;
}

std::optional<std::string> RefuseStart(const AppOptions& options,
                                       std::unique_ptr<host::FolderLock>& lock) {
  const std::string data = FindDataFolder();
  std::error_code ec;
  if (!std::filesystem::is_directory(data, ec))
    return "Game data not found in " + data +
           "; the game cannot start without it (install it again)";
  const std::string folder = DataFolderOf(options);
  host::FolderLock::Taken taken = host::FolderLock::Take(folder);
  if (taken.outcome == host::FolderLock::Outcome::Busy)
    return "Upturn is already running on the data folder " + folder +
           "; close it first, or start this one with --prefs and another folder";
  if (taken.outcome == host::FolderLock::Outcome::Failed)
    host::Log::Error("Data folder: " + taken.error +
                     "; a second Upturn started on it would not be stopped");
  lock = std::move(taken.lock);
  return std::nullopt;
}

host::EngineConfig EngineConfigFor(const AppOptions& options) {
  host::EngineConfig config;
  config.screenWidth = options.screen.width;
  config.screenHeight = options.screen.height;
  config.dpi = options.screen.dpi;
  config.platform = options.platform;
  if (options.language) config.systemLanguage = *options.language;
  config.prefsFolder = options.prefsFolder;
  config.storePageUrl = options.storeUrl.value_or(store_page::kStorePageUrl);
  config.assetsFolder = FindDataFolder();
  return config;
}

void StartServices(const AppOptions& options) {
  // A file named on the command line must be there; the default one is optional.
  const bool named = !options.servicesFile.empty();
  const std::string path = named ? options.servicesFile : DefaultServicesConfigPath();
  LoadedServicesConfig loaded = LoadServicesConfig(path, options.servicesOverrides, named);
  if (!loaded.error.empty()) host::Log::Error(loaded.error);
  InstallServices(loaded.config, DataFolderOf(options));
}

void StartGame(const AppOptions& options) {
  if (options.seed) host::Random::FixSeed(*options.seed);
  BoardManager::requestedDeal = options.deal;
  // Both front ends load the same resources, so a script behaves alike in both.
  assets::RegisterGeneratedAssets();
  StartServices(options);
  RegisterScenes();
  host::SceneManager::LoadSceneNow(options.skipSplash ? kGameScene : kSplashScene);
}

}  // namespace app
