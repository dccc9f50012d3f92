#pragma once
// Turns raw pointer input into the pointer events of one gesture at a time.

#include <vector>

#include "host/input.h"
#include "host/node.h"
#include "host/pointer_events.h"

namespace host {

struct InputState {
  bool buttonHeld = false;
  bool buttonDownThisFrame = false;
  bool buttonUpThisFrame = false;
  bool backDownThisFrame = false;
  std::vector<InputEvent> keysDownThisFrame;
  bool multiTouch = false;
  Vec2 position{};
  void BeginFrame() {
    buttonDownThisFrame = buttonUpThisFrame = backDownThisFrame = false;
    keysDownThisFrame.clear();
  }
};

class PointerDispatcher {
 public:
  void Down(Vec2 screen, InputState& state);
  void Move(Vec2 screen, InputState& state);
  void Up(Vec2 screen, InputState& state);
  // Ends a gesture without delivering anything more (used on scene loads).
  void Reset() { *this = PointerDispatcher(); }

 private:
  PointerEventData Data(Vec2 screen);
  bool pressed_ = false;
  bool dragging_ = false;
  Vec2 pressPosition_{};
  Vec2 lastPosition_{};
  NodeRef hit_;    // what the press hit
  NodeRef press_;  // down/up handler
  NodeRef click_;  // click handler
  NodeRef drag_;   // drag handler
};

}  // namespace host
