#include "ui/logo.h"

#include "host/scene_manager.h"
#include "ui/scenes.h"

Logo::Logo() {
  ExposeRoutine("coFinishLogo", [this] { return coFinishLogo(); });
}

void Logo::Start() {
  StartCoroutine("coFinishLogo");
}

host::Routine Logo::coFinishLogo() {
  float wait = 3.0f;
  co_await host::WaitForSeconds{wait};
  host::SceneManager::LoadScene(kGameScene);
}
