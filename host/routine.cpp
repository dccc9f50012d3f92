#include "host/routine.h"

#include <algorithm>
#include <limits>

#include "host/behaviour.h"
#include "host/engine.h"
#include "host/engine_impl.h"
#include "host/log.h"
#include "host/routine_runner.h"

namespace host {

namespace {
const FrameClock& Clock() {
  return Engine::Current().impl().clock;
}
}  // namespace

// --- the coroutine type ---------------------------------------------------------------------

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  // A nested routine hands control straight back to the routine awaiting it.
  if (Handle p = h.promise().parent) {
    p.promise().child = {};
    return p;
  }
  return std::noop_coroutine();
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  const auto& c = Clock();
  wait = {Wait::Kind::Scaled, c.time + w.seconds, c.frame, c.pass};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  const auto& c = Clock();
  wait = {Wait::Kind::Realtime, c.unscaledTime + w.seconds, c.frame, c.pass};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  const auto& c = Clock();
  wait = {Wait::Kind::NextFrame, 0, c.frame, c.pass};
  return {};
}

bool Routine::promise_type::NestedAwaiter::await_ready() noexcept {
  return !child || child.done();
}

std::coroutine_handle<> Routine::promise_type::NestedAwaiter::await_suspend(
    Handle awaiting) noexcept {
  awaiting.promise().wait = {Wait::Kind::Nested, 0, 0, 0};
  awaiting.promise().child = child;
  child.promise().parent = awaiting;
  return child;  // the nested routine's first step runs at once
}

void Routine::promise_type::NestedAwaiter::await_resume() {
  if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

Routine::promise_type::NestedAwaiter Routine::promise_type::await_transform(Routine&& nested) {
  // The awaiting frame keeps the nested routine's frame alive (the temporary lives until the
  // co_await expression ends) and destroys it with itself.
  return NestedAwaiter{nested.h_};
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

// --- the runner -----------------------------------------------------------------------------

namespace {
uint64_t NextRoutineId() {
  static uint64_t next = 0;
  return ++next;
}
}  // namespace

Routine::Handle RoutineRunner::Innermost(Routine::Handle root) {
  Routine::Handle h = root;
  while (h.promise().child) h = h.promise().child;
  return h;
}

bool RoutineRunner::IsDue(const Routine::Wait& w, const FrameClock& c) {
  using K = Routine::Wait::Kind;
  // Whatever it waits for, a routine takes at most one step per pass; a timed wait that a
  // long frame jumps past ends in the pass it falls in, and the next frame is the next
  // frame's last pass, whose clock reads that frame's time.
  if (w.kind != K::None && c.pass <= w.pass) return false;
  switch (w.kind) {
    case K::None:
      return true;
    case K::NextFrame:
      return c.frame > w.frame && c.lastPass;
    case K::Scaled:
      return c.timeScale > 0 && c.time + FrameClock::kSlack >= w.until;
    case K::Realtime:
      return c.unscaledTime + FrameClock::kSlack >= w.until;
    case K::Nested:
      return false;
  }
  return false;
}

RoutineRunner::Entry* RoutineRunner::Find(uint64_t id) const {
  for (auto& e : entries_)
    if (e->id == id) return e.get();
  return nullptr;
}

uint64_t RoutineRunner::Start(const std::shared_ptr<Behaviour>& owner, Routine routine,
                              std::string name) {
  auto entry = std::make_unique<Entry>();
  entry->id = NextRoutineId();
  entry->owner = owner;
  entry->name = std::move(name);
  entry->root = routine.Release();
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  const uint64_t id = e.id;
  Step(e);
  return id;
}

void RoutineRunner::Step(Entry& e) {
  Routine::Handle h = Innermost(e.root);
  ++e.running;
  h.resume();
  --e.running;
  if (e.root.done()) {
    if (auto err = e.root.promise().error) {
      try {
        std::rethrow_exception(err);
      } catch (const std::exception& ex) {
        Log::Error("Routine " + e.name + " failed: " + ex.what());
      } catch (...) {
        Log::Error("Routine " + e.name + " failed");
      }
    }
    e.stopped = true;
  }
  if (e.stopped && e.running == 0) Reap();
}

void RoutineRunner::StopEntry(Entry& e) {
  e.stopped = true;
  if (e.running == 0) Reap();
}

void RoutineRunner::Stop(uint64_t id) {
  if (Entry* e = Find(id)) StopEntry(*e);
}

void RoutineRunner::StopNamed(const Behaviour* owner, const std::string& name) {
  for (auto& e : entries_)
    if (!e->stopped && e->name == name && e->owner.lock().get() == owner) e->stopped = true;
  Reap();
}

void RoutineRunner::StopAll(const Behaviour* owner) {
  for (auto& e : entries_)
    if (!e->stopped && e->owner.lock().get() == owner) e->stopped = true;
  Reap();
}

bool RoutineRunner::IsRunning(uint64_t id) const {
  const Entry* e = Find(id);
  return e && !e->stopped;
}

void RoutineRunner::Reap() {
  // Frames are destroyed only when none of their steps is on the stack; the others are
  // reaped when their step returns. Pull the entries out first: destroying a frame runs
  // destructors that may start or stop other routines.
  std::vector<std::unique_ptr<Entry>> dead;
  for (auto& e : entries_)
    if (e->stopped && e->running == 0) dead.push_back(std::move(e));
  std::erase(entries_, nullptr);
  for (auto& e : dead) e->root.destroy();
}

void RoutineRunner::RunPass(const FrameClock& clock) {
  std::vector<uint64_t> ids;
  ids.reserve(entries_.size());
  for (auto& e : entries_) ids.push_back(e->id);
  for (uint64_t id : ids) {
    Entry* e = Find(id);
    if (!e || e->stopped || e->running > 0) continue;
    auto owner = e->owner.lock();
    if (!owner || owner->isDestroyed() || !owner->node() || !owner->node()->activeInHierarchy()) {
      StopEntry(*e);
      continue;
    }
    if (IsDue(Innermost(e->root).promise().wait, clock)) Step(*e);
  }
}

bool RoutineRunner::WaitsForNextFrame(const FrameClock&) const {
  for (auto& e : entries_) {
    if (e->stopped) continue;
    if (Innermost(e->root).promise().wait.kind == Routine::Wait::Kind::NextFrame) return true;
  }
  return false;
}

double RoutineRunner::SecondsUntilDue(const FrameClock& clock) const {
  double best = std::numeric_limits<double>::infinity();
  for (auto& e : entries_) {
    if (e->stopped) continue;
    const auto& w = Innermost(e->root).promise().wait;
    if (w.kind == Routine::Wait::Kind::Realtime)
      best = std::min(best, std::max(0.0, w.until - clock.unscaledTime));
    else if (w.kind == Routine::Wait::Kind::Scaled && clock.timeScale > 0)
      best = std::min(best, std::max(0.0, (w.until - clock.time) / clock.timeScale));
  }
  return best;
}

void RoutineRunner::Clear() {
  for (auto& e : entries_) e->stopped = true;
  std::vector<std::unique_ptr<Entry>> all = std::move(entries_);
  entries_.clear();
  for (auto& e : all)
    if (e->running == 0) e->root.destroy();
}

}  // namespace host
