#pragma once
#include <functional>
#include <string>

#include "host/node.h"

namespace host {

// A scene is a function that builds its nodes under the scene root. Loading replaces the
// current scene (at the end of the frame) and keeps the nodes marked to survive.
class SceneManager {
 public:
  static void RegisterScene(const std::string& name, std::function<void()> build);
  static void LoadScene(const std::string& name);     // at the end of this frame
  static void LoadSceneNow(const std::string& name);  // at once (start-up, tests)
  static const std::string& activeSceneName();
  static void DontDestroyOnLoad(Node* topLevelNode);
};

}  // namespace host
