#pragma once
// The shared instance of a manager that lives for the whole run: the scene's single T,
// remembered while it lives, or made by `make` when the scene has none.

#include <memory>
#include <string>

#include "host/behaviour.h"
#include "host/engine.h"

namespace host {

template <class T, class Make>
T* FindOrMake(BehaviourRef<T>& cache, Make make) {
  if (T* t = cache.get()) return t;
  T* found = FindObjectOfType<T>(true);
  if (!found) found = make();
  cache = found;
  return found;
}

// A new top-level node of that name carrying a new T.
template <class T>
T* CreateOnOwnNode(const std::string& name) {
  return Engine::Current().sceneRoot()->AddChild(Node::Create(name))->template AddComponent<T>();
}

}  // namespace host
