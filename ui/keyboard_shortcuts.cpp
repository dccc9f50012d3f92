#include "ui/keyboard_shortcuts.h"

#include <string>

#include "host/device.h"
#include "host/engine.h"
#include "settings/setting_panel.h"
#include "ui/base_panel.h"
#include "ui/control_focus.h"
#include "ui/key_pointer.h"
#include "ui/keyboard_play.h"
#include "ui/ui_manager.h"

void KeyboardShortcuts::Start() {
  pointer_ = GetComponent<KeyPointer>();
  focus_ = GetComponent<ControlFocus>();
  play_ = GetComponent<KeyboardPlay>();
}

void KeyboardShortcuts::Update() {
  if (!pointer_ || !focus_ || !play_) return;
  for (const host::InputEvent& key : host::Input::KeysDown()) Route(key);
}

void KeyboardShortcuts::Route(const host::InputEvent& e) {
  using host::Key;
  const Key key = e.key;
  if (key == Key::Back) {
    // A phone without a back key (iOS) has none.
    if (host::Device::platform() != host::Platform::IPhone && pointer_->IsFree() &&
        UIManager::instance)
      UIManager::instance->OnBackKey();
  } else if (e.ctrl) {
    if (key == Key::N) pointer_->Click("NewGameButton");
    if (key == Key::Z) pointer_->Click("UndoButton");
  } else if (key == Key::H) {
    pointer_->Click("HintButton");
  } else if (key >= Key::Digit0 && key <= Key::Digit9) {
    pointer_->Click("Digit" +
                    std::to_string(static_cast<int>(key) - static_cast<int>(Key::Digit0)));
  } else if (key == Key::Backspace) {
    pointer_->Click("DigitDeleteButton");
  } else if (key == Key::Tab) {
    focus_->Step(e.shift);
  } else if (key == Key::Enter) {
    Enter();
  } else if (key == Key::Space) {
    play_->Act();
  } else if (key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down) {
    focus_->Clear();
    play_->Walk(key);
  } else if (key == Key::F11) {
    ToggleFullscreen();
  }
}

// F11 is the settings' full-screen toggle: the preference, the window and the toggle's picture
// change together, whether the settings are open or not.
void KeyboardShortcuts::ToggleFullscreen() {
  if (auto* settings = host::FindObjectOfType<SettingPanel>(true)) settings->OnButtonFullscreen();
}

void KeyboardShortcuts::Enter() {
  if (focus_->hasFocus()) {
    pointer_->Click(focus_->focused());
    return;
  }
  const UIManager* ui = UIManager::instance;
  const BasePanel* front = ui && !ui->listPanel.empty() ? ui->listPanel.back() : nullptr;
  if (const char* control = front ? front->EnterControl() : nullptr) {
    pointer_->Click(control);
    return;
  }
  play_->Act();
}
