#include "ui/scenes.h"

#include "host/scene_manager.h"
#include "ui/game_scene.h"
#include "ui/splash_scene.h"

void RegisterScenes() {
  host::SceneManager::RegisterScene(kSplashScene, BuildSplashScene);
  host::SceneManager::RegisterScene(kGameScene, BuildGameScene);
}
