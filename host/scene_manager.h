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
  static void LoadScene(const std::string& name);  // at the end of this frame
  // At once (start-up, tests). Called during a frame, it waits for the frame's end as
  // LoadScene does, since the tree is being walked.
  static void LoadSceneNow(const std::string& name);
  static const std::string& activeSceneName();
  static void DontDestroyOnLoad(Node* topLevelNode);
};

}  // namespace host
