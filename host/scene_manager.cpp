#include "host/scene_manager.h"

#include "host/behaviour.h"
#include "host/engine.h"
#include "host/engine_impl.h"
#include "host/log.h"

namespace host {

namespace {
Engine::Impl& Eng() {
  return Engine::Current().impl();
}
}  // namespace

void Engine::Impl::UnloadScene() {
  pointer.Reset();
  for (auto& top : root->ChildrenShared()) {
    if (top->survivesLoad()) continue;
    top->FinishDestroy();
    top->DetachFromParent();
  }
}

void Engine::Impl::BuildScene(const std::string& name) {
  auto it = scenes.find(name);
  if (it == scenes.end()) {
    Log::Error("LoadScene: no scene named " + name);
    return;
  }
  UnloadScene();
  activeScene = name;
  auto build = it->second;  // a copy: the build may register scenes
  // While the scene is built, no Awake runs; afterwards every behaviour on an active node
  // awakes in tree order, then hears OnEnable, then Start runs for all of them.
  ++awakeHold;
  build();
  --awakeHold;
  root->RunPendingAwakes();
  RunStarts();
}

void Engine::Impl::LoadPendingScene() {
  if (!pendingScene) return;
  const std::string name = *pendingScene;
  pendingScene.reset();
  BuildScene(name);
}

void SceneManager::RegisterScene(const std::string& name, std::function<void()> build) {
  Eng().scenes[name] = std::move(build);
}

void SceneManager::LoadScene(const std::string& name) {
  Eng().pendingScene = name;
}

void SceneManager::LoadSceneNow(const std::string& name) {
  auto& e = Eng();
  // Inside a frame the tree is being walked: the switch waits for the frame's end.
  if (e.inFrame)
    e.pendingScene = name;
  else
    e.BuildScene(name);
}

const std::string& SceneManager::activeSceneName() {
  return Eng().activeScene;
}

void SceneManager::DontDestroyOnLoad(Node* topLevelNode) {
  if (!topLevelNode) return;
  Node* top = topLevelNode->Root();
  if (top != topLevelNode)
    Log::Info("DontDestroyOnLoad: " + topLevelNode->name() + " keeps its top-level node " +
              top->name());
  top->SetSurvivesLoad(true);
}

}  // namespace host
