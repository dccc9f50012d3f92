#include "host/input.h"

#include "host/engine.h"
#include "host/engine_impl.h"

namespace host {

namespace {
InputState& State() {
  return Engine::Current().impl().input;
}
float ScreenHeight() {
  return static_cast<float>(Engine::Current().config().screenHeight);
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
  return button == 0 && State().buttonDownThisFrame;
}
bool Input::GetMouseButton(int button) {
  return button == 0 && State().buttonHeld;
}
bool Input::GetMouseButtonUp(int button) {
  return button == 0 && State().buttonUpThisFrame;
}
Vec2 Input::mousePosition() {
  return State().position;
}
bool Input::GetKeyDown(Key key) {
  if (key == Key::Back) return State().backDownThisFrame;
  for (const InputEvent& e : State().keysDownThisFrame)
    if (e.key == key && !e.ctrl) return true;
  return false;
}
bool Input::GetKeyDownWithCtrl(Key key) {
  for (const InputEvent& e : State().keysDownThisFrame)
    if (e.key == key && e.ctrl) return true;
  return false;
}
bool Input::shiftHeld() {
  for (const InputEvent& e : State().keysDownThisFrame)
    if (e.shift) return true;
  return false;
}
const std::vector<InputEvent>& Input::KeysDown() {
  return State().keysDownThisFrame;
}
bool Input::multiTouchEnabled() {
  return State().multiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
  State().multiTouch = enabled;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) {
  return {screen.x, ScreenHeight() - screen.y, 0};
}
Vec2 Camera::WorldToScreenPoint(Vec3 world) {
  return {world.x, ScreenHeight() - world.y};
}

}  // namespace host
