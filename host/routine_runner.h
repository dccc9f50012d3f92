#pragma once
// The frame routines of every behaviour, stepped once per frame in start order.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/frame_clock.h"
#include "host/routine.h"

namespace host {

class Behaviour;

class RoutineRunner {
 public:
  RoutineRunner() = default;
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;
  ~RoutineRunner() { Clear(); }

  // Registers the routine and runs its first step. Returns its id (valid even when the
  // routine ended within that step).
  uint64_t Start(const std::shared_ptr<Behaviour>& owner, Routine routine, std::string name);
  void Stop(uint64_t id);
  void StopNamed(const Behaviour* owner, const std::string& name);
  void StopAll(const Behaviour* owner);
  bool IsRunning(uint64_t id) const;

  // One pass: every routine registered before the pass whose wait is over takes one step.
  void RunPass(const FrameClock& clock);

  bool WaitsForNextFrame(const FrameClock& clock) const;
  // Real seconds until the earliest timed wait falls due; infinity when none can.
  double SecondsUntilDue(const FrameClock& clock) const;
  size_t count() const { return entries_.size(); }
  // Destroys every routine frame without running it further.
  void Clear();

 private:
  struct Entry {
    uint64_t id = 0;
    std::weak_ptr<Behaviour> owner;
    std::string name;
    Routine::Handle root;
    int running = 0;  // > 0 while one of its steps is on the stack
    bool stopped = false;
  };
  Entry* Find(uint64_t id) const;
  void Step(Entry& e);
  void StopEntry(Entry& e);
  void Reap();
  static Routine::Handle Innermost(Routine::Handle root);
  static bool IsDue(const Routine::Wait& w, const FrameClock& clock);

  std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace host
