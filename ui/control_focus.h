#pragma once
// Tab and Shift+Tab walk a visible focus over the controls a click could reach now (top to
// bottom, then left to right), and Enter clicks the focused one (KeyboardShortcuts routes
// the keys). An arrow key or a click gives the focus back to the board.

#include <memory>
#include <string>

#include "host/behaviour.h"
#include "host/node.h"

class KeyPointer;

class ControlFocus : public host::Behaviour {
 public:
  void Start() override;
  void Update() override;
  // A control a click could reach holds the focus (Enter is its, not the board's).
  bool hasFocus() const;
  const std::string& focused() const { return focused_; }
  // The next (or previous) control a click could reach.
  void Step(bool backwards);
  void Clear() { focused_.clear(); }

 private:
  host::Node* FocusedNode() const;
  void ShowFocus();

  KeyPointer* pointer_ = nullptr;
  std::string focused_;  // node name; empty: the board has the focus
  std::weak_ptr<host::Node> marker_;
};
