#pragma once
// The keys' hand on the one pointer. What a key does to a control or a card it does as a
// click or a drag of that pointer, through the event system, one event a frame as a hand
// would, so that every rule the pointer meets holds for the key as it stands: a press goes
// to whatever lies on top where it lands, a panel takes what lands on it, and the board's
// queue and holds judge what reaches the board (a tap waits its turn, a drag on a busy board
// is refused).
//
// A key reaches a node only where a click could now: nothing else lies over it, and no
// gesture holds the pointer (a card held by the mouse, a finger or a key), since one pointer
// cannot click while it holds. Otherwise the key is refused; it never presses anything it
// did not aim at.

#include <deque>
#include <optional>
#include <string>

#include "host/behaviour.h"
#include "host/input.h"
#include "host/node.h"

class KeyPointer : public host::Behaviour {
 public:
  void Update() override;

  // No gesture holds the pointer but the keys' own clicks.
  bool IsFree() const;
  // Where a press would reach the node now: the middle of its part that shows (a card that
  // others lie on shows a strip), if the pointer is free and nothing covers that point.
  std::optional<host::Vec2> Reach(const host::Node& node) const;
  // A control a click could press now: shown, enabled and reachable.
  bool CanClick(const host::Node& control) const;
  // Clicks the named control if a click could press it now; false otherwise.
  bool Click(const std::string& name);
  // Clicks whatever lies at the point (the caller found it reachable).
  void Tap(host::Vec2 at);

  // A drag of the pointer: pressed and held until released.
  void Press(host::Vec2 at);
  void MoveTo(host::Vec2 at);
  void Release(host::Vec2 at);
  // A press of the keys holds the pointer (pressed, or about to be).
  bool holding() const { return holding_; }
  // Every event the keys asked for has been delivered.
  bool idle() const;

 private:
  static host::InputEvent Event(host::InputEvent::Type type, host::Vec2 at);
  void Push(const host::InputEvent& e);

  std::deque<host::InputEvent> pending_;
  bool holding_ = false;
  bool down_ = false;                // a press of the keys has been delivered and not yet released
  unsigned long long pushedIn_ = 0;  // the frame that handed the last event to the engine
};
