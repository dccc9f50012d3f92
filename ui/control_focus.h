#pragma once
// Tab and Shift+Tab walk a visible focus over the controls a click could reach now (top to
// bottom, then left to right), and Enter presses the focused one as a click would. An arrow
// key gives the focus back to the board.

#include <memory>
#include <string>

#include "host/behaviour.h"
#include "host/node.h"

class ControlFocus : public host::Behaviour {
 public:
  void Start() override;
  void Update() override;
  // A control holds the focus (Enter is its, not the board's).
  bool hasFocus() const;
  const std::string& focused() const { return focused_; }

 private:
  host::Node* FocusedNode() const;
  void Step(bool backwards);
  void ShowFocus();

  std::string focused_;  // node name; empty: the board has the focus
  std::weak_ptr<host::Node> marker_;
};
