#include "ui/keyboard_shortcuts.h"

#include "host/button.h"
#include "host/engine.h"
#include "host/input.h"
#include "host/node.h"
#include "host/pointer_events.h"
#include "settings/setting_panel.h"

namespace {

// A click reaches the control at its middle only if nothing lies over it there.
bool Uncovered(const host::Node& control) {
  const host::Node* top =
      host::EventSystem::RaycastTop(host::Camera::WorldToScreenPoint(control.position()));
  return top && top->IsChildOf(&control);
}

}  // namespace

bool KeyboardShortcuts::CanPress(const host::Node& control) {
  auto* button = control.GetComponent<host::Button>();
  return button && control.activeInHierarchy() && button->IsInteractable() && Uncovered(control);
}

void KeyboardShortcuts::Press(host::Node& control) {
  auto* button = control.GetComponent<host::Button>();
  if (!button) return;
  auto listeners = button->onClick;  // a listener may change the list
  for (auto& listener : listeners) listener();
}

// F11 is the settings' full-screen toggle: the preference, the window and the toggle's picture
// change together, whether the settings are open or not.
void KeyboardShortcuts::ToggleFullscreen() {
  if (auto* settings = host::FindObjectOfType<SettingPanel>(true)) settings->OnButtonFullscreen();
}

bool KeyboardShortcuts::PressControl(const std::string& name) {
  host::Node* node = host::Engine::Current().Find(name);
  if (!node || !CanPress(*node)) return false;
  Press(*node);
  return true;
}

void KeyboardShortcuts::Update() {
  using host::Input;
  using host::Key;
  if (Input::GetKeyDownWithCtrl(Key::N)) PressControl("NewGameButton");
  if (Input::GetKeyDownWithCtrl(Key::Z)) PressControl("UndoButton");
  if (Input::GetKeyDown(Key::H)) PressControl("HintButton");
  if (Input::GetKeyDown(Key::F11)) ToggleFullscreen();
}
