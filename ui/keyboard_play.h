#pragma once
// Playing without a mouse: the arrow keys move a visible focus over the piles (left and
// right along a row, up and down between the top row and the tableau, and over the face-up
// cards of a tableau), and Space or Enter picks up the focused card (with the cards lying
// on it) and puts it down on the focused pile. Picking up and putting down are a drag of
// the one pointer, through the event system, so every rule of a drag holds as it stands;
// on the stock the key is a tap.

#include <deque>
#include <memory>

#include "host/behaviour.h"
#include "host/input.h"
#include "host/node.h"

class Card;

class KeyboardPlay : public host::Behaviour {
 public:
  void Start() override;
  void Update() override;

  // The focus: row 0 is the top row (columns 0-3 the foundations, 5 the waste, 6 the
  // stock), row 1 the tableau; depth counts face-up cards down from a tableau's top card.
  int row() const { return row_; }
  int column() const { return column_; }
  int depth() const { return depth_; }
  bool holding() const { return holding_; }

 private:
  host::Node* FocusedPile() const;
  Card* FocusedCard() const;
  int FaceUpCount() const;
  host::Vec2 FocusPoint() const;  // where the pointer goes to pick up or put down
  void Walk(host::Key key);
  void Act();
  void Queue(host::InputEvent::Type type, host::Vec2 screen);
  void ShowFocus();

  int row_ = 1, column_ = 0, depth_ = 0;
  bool holding_ = false;
  bool shown_ = false;  // the focus shows once a key is used, and hides on a click
  std::deque<host::InputEvent> pending_;  // one pointer event a frame, as a hand would
  std::weak_ptr<host::Node> marker_;
};
