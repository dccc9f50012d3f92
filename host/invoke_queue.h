#pragma once
// Delayed calls of exposed methods, on scaled time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/frame_clock.h"

namespace host {

class Behaviour;

class InvokeQueue {
 public:
  void Add(const std::shared_ptr<Behaviour>& owner, std::string name, double due, double rate,
           bool repeating);
  // A null name cancels (or asks about) every call of the behaviour.
  void Cancel(const Behaviour* owner, const std::string* name);
  bool Has(const Behaviour* owner, const std::string* name) const;
  // A repeating call runs at most once per this many seconds, so a tiny rate cannot keep a
  // frame from ending.
  static constexpr double kMinRate = 0.001;

  // Runs, in time order, every call due now that was queued before the pass; repeating ones
  // go round again, once for each period that has passed.
  void RunDue(const FrameClock& clock);
  double SecondsUntilDue(const FrameClock& clock) const;
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    uint64_t id = 0;
    std::weak_ptr<Behaviour> owner;
    std::string name;
    double due = 0;
    double rate = 0;
    bool repeating = false;
    bool cancelled = false;
  };
  bool Matches(const Entry& e, const Behaviour* owner, const std::string* name) const;
  Entry* Find(uint64_t id);
  Entry* EarliestDue(const std::vector<uint64_t>& eligible, double now);
  void Compact();

  std::vector<Entry> entries_;
};

}  // namespace host
