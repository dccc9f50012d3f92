#pragma once
// Playing without a mouse: the arrow keys move a visible focus over the piles (left and
// right along a row, up and down between the top row and the tableau, and over the face-up
// cards of a tableau), and Space or Enter picks up the focused card (with the cards lying
// on it) and puts it down on the focused pile. Picking up and putting down are a drag of
// the one pointer (KeyPointer), so every rule of a drag holds as it stands: a pick-up that
// a click could not reach (a panel over the card, the pointer held) is refused, one the
// board refuses is let go at once; on the stock the key is a tap.

#include <memory>

#include "host/behaviour.h"
#include "host/input.h"
#include "host/node.h"

class Card;
class KeyPointer;

class KeyboardPlay : public host::Behaviour {
 public:
  void Start() override;
  void Update() override;

  // An arrow key: the focus moves (and a held card with it).
  void Walk(host::Key key);
  // Space, or Enter for the board: pick up, put down, or tap the stock.
  void Act();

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
  host::Vec2 DropPoint() const;  // where the held card is put down
  void LetGoOfARefusedCard();
  void ShowFocus();

  KeyPointer* pointer_ = nullptr;
  int row_ = 1, column_ = 0, depth_ = 0;
  bool holding_ = false;
  bool shown_ = false;    // the focus shows once a key is used, and hides on a click
  host::NodeRef lifted_;  // the card picked up
  host::Vec2 liftedAt_{};
  std::weak_ptr<host::Node> marker_;
};
