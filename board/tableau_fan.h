#pragma once
// How a tableau fans its cards downward: each card lies one step below the card under it.
// The step is the stacking step (card height less 96) until the column would run past its
// room; then the face-down steps shrink first and the face-up ones after, never below what
// shows a face-up card's corner (its rank and suit), so that the longest column a game can
// make ends inside the board on every screen. The layout, the landing point of a drop, the
// deal, undo and the carried cards of a drag all ask this one rule.

#include <cstddef>

#include "host/layout_group.h"
#include "host/math.h"

namespace host {
class Node;
}

class TableauFan : public host::LayoutGroup {
 public:
  // The corner of a face-up card (rank and suit, side by side) stays visible at this step.
  static constexpr float kUpStepMin = 17;
  static constexpr float kDownStepMin = 3;
  // The longest column play can make: six face-down cards under a King-to-Ace run.
  static constexpr int kLongestDown = 6;
  static constexpr int kLongestUp = 13;

  // From the first card's centre to the lowest centre a card may take, in layout units; the
  // screen's fit sets it.
  float room = 1e6f;

  struct Steps {
    float down, up;
  };
  // The steps of a column whose cards that have a card lying on them are `down` face-down
  // and `up` face-up ones.
  Steps StepsFor(int down, int up, float cardHeight) const;
  // The local position of the pile's card at index (a card not yet there continues the fan
  // with face-up steps).
  host::Vec3 LocalPositionOf(int index) const;
  // How far below the first card's centre the bottom card of a stack of `cards` face-up cards
  // dropped on the pile lands (the pile compressed for its new length).
  float LandingOffset(int cards) const;
  // The step between the face-up cards of the pile as it is: the spacing of the cards a drag
  // lifts from it.
  float UpStep() const;
  // The room the longest column needs with the smallest steps.
  static float LongestColumnRoom();

  void SetRoom(float value);
  void Arrange() override;

 private:
  // The offset of the card at index in a column of `length` cards (at least the pile's),
  // the cards beyond the pile's counted face up.
  float OffsetIn(size_t index, size_t length) const;
};

// The fan of a pile, or null when the pile does not fan (or there is no pile).
const TableauFan* FanOf(const host::Node* pile);
