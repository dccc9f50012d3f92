#pragma once
// Behaviours: the components attached to nodes, with their life cycle, the methods they
// expose by name (named messages and delayed calls) and the frame routines they own.
//
// Life cycle. When a subtree becomes live (in the scene and active; after a scene's build
// function returns, on attaching, on activation), every pending Awake of the subtree runs
// first, in tree order, then every OnEnable. Start runs before the first Update: for a
// scene's behaviours right after the build, for later ones at the start of the next frame.
// OnDisable and OnDestroy come at deactivation and at the end of the frame of a Destroy
// (and for everything left when the engine is torn down). A hook that throws is logged as
// an error and the frame goes on.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "host/node.h"
#include "host/routine.h"

namespace host {

class Behaviour : public std::enable_shared_from_this<Behaviour> {
 public:
  Behaviour() = default;
  virtual ~Behaviour();
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;

  Node* node() const { return node_; }
  template <class T>
  T* GetComponent() const {
    return node_ ? node_->GetComponent<T>() : nullptr;
  }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool hasAwoken() const { return awoken_; }
  bool hasStarted() const { return started_; }

  // Methods reachable by name. Exposing a name twice replaces the earlier entry.
  bool HasMethod(const std::string& name) const;
  // Calls the method; false when this behaviour does not expose it.
  bool CallMethod(const std::string& name, const MessageArg& arg = {});

  // Delayed calls of exposed methods, on scaled time (frozen while the time scale is 0).
  // They run whatever the node's active state, and end with the behaviour.
  void Invoke(const std::string& name, float delay);
  void InvokeRepeating(const std::string& name, float delay, float rate);
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;
  void CancelInvoke(const std::string& name);
  void CancelInvoke();  // every delayed call of this behaviour, none of another's

  // Frame routines. Starting runs the first step inside the call; a routine started while
  // the node is inactive is not started (an invalid handle comes back).
  RoutineHandle StartCoroutine(Routine routine);
  RoutineHandle StartCoroutine(const std::string& name);  // an exposed routine
  void StopCoroutine(RoutineHandle handle);
  void StopCoroutine(const std::string& name);  // every running routine started by that name
  void StopAllCoroutines();

  // --- engine-internal life cycle entry points ---
  void SetNode(Node* n) { node_ = n; }
  void DoAwake();
  void DoStart();
  void DoUpdate();
  void DoEnable();
  void DoDisable();
  void DoDestroy();
  void DoApplicationPause(bool paused);
  void DoApplicationQuit();
  std::string DebugName() const;  // node name and type, for log lines
  bool isDestroyed() const { return destroyed_; }

 protected:
  // First set-up, once, when the node is first live (in a scene and active).
  virtual void Awake() {}
  // After set-up, once, before the first Update.
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The application went to the background (true) or came back (false). Every live
  // behaviour hears it, enabled or not.
  virtual void OnApplicationPause(bool /*paused*/) {}
  // The application ends (however it was asked to), while the whole scene still stands.
  virtual void OnApplicationQuit() {}

  void Expose(const std::string& name, std::function<void()> fn);
  void Expose(const std::string& name, std::function<void(const MessageArg&)> fn);
  void ExposeRoutine(const std::string& name, std::function<Routine()> factory);

 private:
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool enabledCalled_ = false;
  std::map<std::string, std::function<void(const MessageArg&)>> methods_;
  std::map<std::string, std::function<Routine()>> routines_;
};

// A weak handle to a behaviour: null once the behaviour or its node is gone.
template <class T>
class BehaviourRef {
 public:
  BehaviourRef() = default;
  BehaviourRef(T* b) {  // NOLINT: implicit on purpose
    if (b) ref_ = std::static_pointer_cast<T>(b->shared_from_this());
  }
  T* get() const {
    auto p = ref_.lock();
    return p && !p->isDestroyed() ? p.get() : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }

 private:
  std::weak_ptr<T> ref_;
};

// Reads an optional message argument of type T, or the fallback when absent or of another type.
template <class T>
T ArgOr(const MessageArg& arg, T fallback) {
  if (auto* v = std::any_cast<T>(&arg)) return *v;
  return fallback;
}

}  // namespace host
