#include "ui/key_pointer.h"

#include "host/button.h"
#include "host/engine.h"
#include "host/pointer_events.h"
#include "host/time.h"

namespace {

constexpr float kSearchStep = 4, kSearchReach = 240;  // screen pixels

bool Hits(const host::Node& node, host::Vec2 at) {
  const host::Node* top = host::EventSystem::RaycastTop(at);
  return top && top->IsChildOf(&node);
}

}  // namespace

// An event handed over in an earlier frame has been dispatched: input goes first in a frame.
bool KeyPointer::idle() const {
  return pending_.empty() && pushedIn_ < host::Time::frameCount();
}

bool KeyPointer::IsFree() const {
  return !holding_ && (down_ || !host::Input::GetMouseButton(0));
}

std::optional<host::Vec2> KeyPointer::Reach(const host::Node& node) const {
  if (!IsFree() || !node.activeInHierarchy()) return std::nullopt;
  const host::Vec2 middle = host::Camera::WorldToScreenPoint(node.position());
  for (float up = 0; up <= kSearchReach; up += kSearchStep)
    if (const host::Vec2 at{middle.x, middle.y - up}; Hits(node, at)) return at;
  return std::nullopt;
}

bool KeyPointer::CanClick(const host::Node& control) const {
  const auto* button = control.GetComponent<host::Button>();
  return button && button->IsInteractable() && Reach(control).has_value();
}

bool KeyPointer::Click(const std::string& name) {
  host::Node* control = host::Engine::Current().Find(name);
  if (!control || !CanClick(*control)) return false;
  Tap(*Reach(*control));
  return true;
}

void KeyPointer::Tap(host::Vec2 at) {
  pending_.push_back(Event(host::InputEvent::Type::PointerDown, at));
  pending_.push_back(Event(host::InputEvent::Type::PointerUp, at));
}

void KeyPointer::Press(host::Vec2 at) {
  holding_ = true;
  pending_.push_back(Event(host::InputEvent::Type::PointerDown, at));
}

void KeyPointer::MoveTo(host::Vec2 at) {
  pending_.push_back(Event(host::InputEvent::Type::PointerMove, at));
}

void KeyPointer::Release(host::Vec2 at) {
  holding_ = false;
  pending_.push_back(Event(host::InputEvent::Type::PointerUp, at));
}

host::InputEvent KeyPointer::Event(host::InputEvent::Type type, host::Vec2 at) {
  host::InputEvent e;
  e.type = type;
  e.screen = at;
  return e;
}

// One event a frame, as a hand presses, moves and lets go; a hand that lets go of one control
// presses the next in the same frame, so that keys typed one a frame keep up. A gesture of
// the mouse or a finger that began meanwhile has the pointer: what the keys still meant to do
// is dropped, or their release would end that gesture.
void KeyPointer::Update() {
  using T = host::InputEvent::Type;
  if (down_ && !host::Input::GetMouseButton(0)) down_ = false;  // released, or taken away
  if (pending_.empty()) return;
  if (pending_.front().type == T::PointerDown && host::Input::GetMouseButton(0) && !down_) {
    pending_.clear();
    holding_ = false;
    return;
  }
  const host::InputEvent e = pending_.front();
  pending_.pop_front();
  Push(e);
  if (e.type == T::PointerUp && !pending_.empty() && pending_.front().type == T::PointerDown) {
    Push(pending_.front());
    pending_.pop_front();
  }
}

void KeyPointer::Push(const host::InputEvent& e) {
  if (e.type == host::InputEvent::Type::PointerDown) down_ = true;
  host::Engine::Current().PushInput(e);
  pushedIn_ = host::Time::frameCount();
}
