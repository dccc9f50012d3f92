#include "host/invoke_queue.h"

#include <algorithm>
#include <limits>

#include "host/behaviour.h"
#include "host/log.h"

namespace host {

namespace {
uint64_t NextInvokeId() {
  static uint64_t next = 0;
  return ++next;
}
}  // namespace

void InvokeQueue::Add(const std::shared_ptr<Behaviour>& owner, std::string name, double due,
                      double rate, bool repeating) {
  Entry e;
  e.id = NextInvokeId();
  e.owner = owner;
  e.name = std::move(name);
  e.due = due;
  e.rate = rate;
  e.repeating = repeating;
  entries_.push_back(std::move(e));
}

bool InvokeQueue::Matches(const Entry& e, const Behaviour* owner, const std::string* name) const {
  if (e.cancelled) return false;
  auto o = e.owner.lock();
  return o && o.get() == owner && (!name || e.name == *name);
}

void InvokeQueue::Cancel(const Behaviour* owner, const std::string* name) {
  for (auto& e : entries_)
    if (Matches(e, owner, name)) e.cancelled = true;
}

bool InvokeQueue::Has(const Behaviour* owner, const std::string* name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return Matches(e, owner, name); });
}

InvokeQueue::Entry* InvokeQueue::Find(uint64_t id) {
  for (auto& e : entries_)
    if (e.id == id) return &e;
  return nullptr;
}

InvokeQueue::Entry* InvokeQueue::EarliestDue(const std::vector<uint64_t>& eligible, double now) {
  Entry* best = nullptr;
  for (auto& e : entries_) {
    if (e.cancelled || e.due > now) continue;
    if (!std::binary_search(eligible.begin(), eligible.end(), e.id)) continue;
    if (!best || e.due < best->due) best = &e;  // ties: the one queued first
  }
  return best;
}

void InvokeQueue::RunDue(const FrameClock& clock) {
  Compact();
  // A frozen clock runs nothing, not even calls queued with no delay.
  if (clock.timeScale <= 0) return;
  const double now = clock.time + FrameClock::kSlack;
  // The calls queued before this pass, in time order; one queued by a call now waits for
  // the next pass, and a repeating one runs once for every period that fell due.
  std::vector<uint64_t> eligible;
  for (auto& e : entries_)
    if (!e.cancelled) eligible.push_back(e.id);
  while (Entry* e = EarliestDue(eligible, now)) {
    auto owner = e->owner.lock();
    if (!owner || owner->isDestroyed()) {
      e->cancelled = true;
      continue;
    }
    const uint64_t id = e->id;
    const std::string name = e->name;
    if (e->repeating)
      e->due += std::max(e->rate, kMinRate);
    else
      e->cancelled = true;  // done before the call, so the method can queue itself again
    if (!owner->CallMethod(name)) {
      Log::Error("Invoke: " + name + " is not a method of its behaviour");
      if (Entry* again = Find(id)) again->cancelled = true;
    }
  }
  Compact();
}

double InvokeQueue::SecondsUntilDue(const FrameClock& clock) const {
  double best = std::numeric_limits<double>::infinity();
  if (clock.timeScale <= 0) return best;
  for (auto& e : entries_)
    if (!e.cancelled && !e.owner.expired())
      best = std::min(best, std::max(0.0, (e.due - clock.time) / clock.timeScale));
  return best;
}

void InvokeQueue::Compact() {
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled || e.owner.expired(); });
}

}  // namespace host
