#pragma once
// Every key of the desktop goes through here, once, to what it stands for, and acts as the
// click or the drag it stands for would (KeyPointer): Ctrl+N clicks NewGameButton, Ctrl+Z
// UndoButton, H HintButton, the digits and Backspace the deal-number panel's keys; Tab and
// Shift+Tab walk the control focus, and Enter clicks the focused control, else the front
// panel's own control (the deal-number panel deals), else it is the board's, as Space always
// is (KeyboardPlay); the arrow keys walk the board's focus. Escape is the back key: it
// closes the front panel or asks whether to quit, but not while a gesture holds the pointer.
// F11 is the settings' full-screen toggle.

#include "host/behaviour.h"
#include "host/input.h"

class ControlFocus;
class KeyboardPlay;
class KeyPointer;

class KeyboardShortcuts : public host::Behaviour {
 public:
  void Start() override;
  void Update() override;

 private:
  void Route(const host::InputEvent& key);
  void Enter();
  static void ToggleFullscreen();

  KeyPointer* pointer_ = nullptr;
  ControlFocus* focus_ = nullptr;
  KeyboardPlay* play_ = nullptr;
};
