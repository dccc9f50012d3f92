#include "settings/data_manager.h"

#include "host/engine.h"
#include "host/scene_manager.h"

DataManager* DataManager::instance() {
  static host::BehaviourRef<DataManager> current;
  if (DataManager* d = current.get()) return d;
  DataManager* found = host::FindObjectOfType<DataManager>(true);
  if (!found) {
    auto node = host::Node::Create("DataManager");
    found = node->AddComponent<DataManager>();
    host::Node* attached = host::Engine::Current().sceneRoot()->AddChild(std::move(node));
    host::SceneManager::DontDestroyOnLoad(attached);
  }
  current = found;
  return found;
}
