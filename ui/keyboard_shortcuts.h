#pragma once
// The desktop's keys for the game's controls: Ctrl+N a new game, Ctrl+Z undo, H a hint,
// F11 full screen. (Escape is the back key, which closes the front panel.) A key acts as a
// click on its control would: only while that control is shown, enabled and not covered,
// so a key can never do what the screen would not let the mouse do.

#include <string>

#include "host/behaviour.h"
#include "host/node.h"

class KeyboardShortcuts : public host::Behaviour {
 public:
  void Update() override;

  // Clicks the named control if a player could click it now; false otherwise.
  static bool PressControl(const std::string& name);
  // Whether a click could reach the control now: shown, enabled and not covered.
  static bool CanPress(const host::Node& control);
  // Runs the control's click listeners (check CanPress first).
  static void Press(host::Node& control);

 private:
  static void ToggleFullscreen();
};
