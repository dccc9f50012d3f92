#include "host/behaviour.h"

#include "host/engine.h"
#include "host/engine_impl.h"
#include "host/guarded_call.h"
#include "host/log.h"

namespace host {

namespace {
Engine::Impl& Eng() {
  return Engine::Current().impl();
}
}  // namespace

Behaviour::~Behaviour() = default;

std::string Behaviour::DebugName() const {
  return (node_ ? node_->name() : std::string("<detached>")) + " (" + typeid(*this).name() + ")";
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!awoken_ || destroyed_ || !node_ || !node_->isLive()) return;
  if (enabled)
    DoEnable();
  else
    DoDisable();
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && node_ && node_->activeInHierarchy();
}

// --- life cycle -----------------------------------------------------------------------------

void Behaviour::DoAwake() {
  if (awoken_ || destroyed_) return;
  awoken_ = true;
  Eng().pendingStart.push_back(weak_from_this());
  GuardedCall(
      "Awake", [this] { return DebugName(); }, [this] { Awake(); });
}

void Behaviour::DoStart() {
  if (started_ || destroyed_) return;
  started_ = true;
  GuardedCall(
      "Start", [this] { return DebugName(); }, [this] { Start(); });
}

void Behaviour::DoUpdate() {
  GuardedCall(
      "Update", [this] { return DebugName(); }, [this] { Update(); });
}

void Behaviour::DoApplicationPause(bool paused) {
  GuardedCall(
      "OnApplicationPause", [this] { return DebugName(); }, [&] { OnApplicationPause(paused); });
}

void Behaviour::DoApplicationQuit() {
  GuardedCall(
      "OnApplicationQuit", [this] { return DebugName(); }, [this] { OnApplicationQuit(); });
}

void Behaviour::DoEnable() {
  if (enabledCalled_ || destroyed_) return;
  enabledCalled_ = true;
  GuardedCall(
      "OnEnable", [this] { return DebugName(); }, [this] { OnEnable(); });
}

void Behaviour::DoDisable() {
  if (!enabledCalled_ || destroyed_) return;
  enabledCalled_ = false;
  GuardedCall(
      "OnDisable", [this] { return DebugName(); }, [this] { OnDisable(); });
}

void Behaviour::DoDestroy() {
  if (destroyed_) return;
  if (awoken_)
    GuardedCall(
        "OnDestroy", [this] { return DebugName(); }, [this] { OnDestroy(); });
  destroyed_ = true;
  if (Engine::HasCurrent()) {
    Eng().routines.StopAll(this);
    Eng().invokes.Cancel(this, nullptr);
  }
}

// --- named methods --------------------------------------------------------------------------

void Behaviour::Expose(const std::string& name, std::function<void()> fn) {
  methods_[name] = [fn = std::move(fn)](const MessageArg&) { fn(); };
}

void Behaviour::Expose(const std::string& name, std::function<void(const MessageArg&)> fn) {
  methods_[name] = std::move(fn);
}

void Behaviour::ExposeRoutine(const std::string& name, std::function<Routine()> factory) {
  routines_[name] = std::move(factory);
}

bool Behaviour::HasMethod(const std::string& name) const {
  return methods_.count(name) > 0;
}

bool Behaviour::CallMethod(const std::string& name, const MessageArg& arg) {
  auto it = methods_.find(name);
  if (it == methods_.end()) return false;
  // A copy: the method may expose a new entry under its own name while it runs.
  auto fn = it->second;
  auto keepAlive = shared_from_this();
  GuardedCall(
      name.c_str(), [this] { return DebugName(); }, [&] { fn(arg); });
  return true;
}

// --- delayed calls --------------------------------------------------------------------------

void Behaviour::Invoke(const std::string& name, float delay) {
  auto& e = Eng();
  e.invokes.Add(shared_from_this(), name, e.clock.time + delay, 0, false);
}

void Behaviour::InvokeRepeating(const std::string& name, float delay, float rate) {
  auto& e = Eng();
  if (rate <= 0) {
    Log::Error("InvokeRepeating: rate of " + name + " must be above 0; called once");
    e.invokes.Add(shared_from_this(), name, e.clock.time + delay, 0, false);
    return;
  }
  e.invokes.Add(shared_from_this(), name, e.clock.time + delay, rate, true);
}

bool Behaviour::IsInvoking(const std::string& name) const {
  return Eng().invokes.Has(this, &name);
}
bool Behaviour::IsInvoking() const {
  return Eng().invokes.Has(this, nullptr);
}
void Behaviour::CancelInvoke(const std::string& name) {
  Eng().invokes.Cancel(this, &name);
}
void Behaviour::CancelInvoke() {
  Eng().invokes.Cancel(this, nullptr);
}

// --- frame routines -------------------------------------------------------------------------

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  if (!routine.valid()) return {};
  if (destroyed_ || !node_ || !node_->activeInHierarchy()) {
    Log::Error("StartCoroutine: " + (node_ ? node_->name() : std::string("?")) +
               " is inactive; the routine is not started");
    return {};
  }
  return RoutineHandle(Eng().routines.Start(shared_from_this(), std::move(routine), ""));
}

RoutineHandle Behaviour::StartCoroutine(const std::string& name) {
  auto it = routines_.find(name);
  if (it == routines_.end()) {
    Log::Error("StartCoroutine: no routine named " + name);
    return {};
  }
  if (destroyed_ || !node_ || !node_->activeInHierarchy()) {
    Log::Error("StartCoroutine: " + (node_ ? node_->name() : std::string("?")) + " is inactive; " +
               name + " is not started");
    return {};
  }
  auto factory = it->second;
  return RoutineHandle(Eng().routines.Start(shared_from_this(), factory(), name));
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
  if (handle && Engine::HasCurrent()) Eng().routines.Stop(handle.id());
}

void Behaviour::StopCoroutine(const std::string& name) {
  if (Engine::HasCurrent()) Eng().routines.StopNamed(this, name);
}

void Behaviour::StopAllCoroutines() {
  if (Engine::HasCurrent()) Eng().routines.StopAll(this);
}

bool RoutineHandle::IsRunning() const {
  return id_ != 0 && Engine::HasCurrent() && Engine::Current().impl().routines.IsRunning(id_);
}

}  // namespace host
