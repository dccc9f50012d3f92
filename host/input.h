#pragma once
// Pointer and key queries for behaviours, and the raw input events a backend feeds in.
// Screen coordinates are pixels of the virtual screen, origin top-left, y down.

#include <vector>

#include "host/math.h"

namespace host {

// Back is Escape or a phone's back button; the rest are the desktop keys the game uses.
enum class Key {
  Back,
  N,
  Z,
  H,
  F11,
  Tab,
  Enter,
  Space,
  Left,
  Right,
  Up,
  Down,
  // Typing a deal number.
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Backspace
};

struct InputEvent {
  // Pause (the application goes to the background) also ends the pointer gesture without
  // further events: its release, if one still arrives, delivers nothing.
  // Resize: the virtual screen takes the size in `screen` (whole pixels); every top-level
  // node's subtree hears "OnScreenResized", and a drag in progress is delivered again where
  // the pointer is, so that what it carries stays under it.
  enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, Pause, Resume, Quit, Resize };
  Type type = Type::PointerMove;
  Vec2 screen{};
  Key key = Key::Back;
  bool ctrl = false;   // KeyDown: with Control held
  bool shift = false;  // KeyDown: with Shift held
};

class Input {
 public:
  static bool GetMouseButtonDown(int button);        // went down this frame
  static bool GetMouseButton(int button);            // is down
  static bool GetMouseButtonUp(int button);          // went up this frame
  static Vec2 mousePosition();                       // screen coordinates
  static bool GetKeyDown(Key key);                   // went down this frame, without Control
  static bool GetKeyDownWithCtrl(Key key);           // went down this frame with Control held
  static bool shiftHeld();                           // with the keys that went down this frame
  static const std::vector<InputEvent>& KeysDown();  // this frame's, in arrival order
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);  // only one pointer is ever tracked
};

// Conversions between the virtual screen and world units (y up, origin bottom-left).
class Camera {
 public:
  static Vec3 ScreenToWorldPoint(Vec2 screen);
  static Vec2 WorldToScreenPoint(Vec3 world);
};

}  // namespace host
