#pragma once
// Lays the game screen out for the screen it is on, again whenever the screen changes size
// (a window resized, maximised or made full screen): the canvas takes the scale and size the
// board layout gives, nodes anchored to an edge stay at their edge, the piles take their
// columns' places, and the scale factor the cards move by follows. Cards in piles follow
// their piles; cards in flight hold their path in the spaces of the piles they fly between.

#include "host/behaviour.h"
#include "ui/board_layout.h"

class ScreenFit : public host::Behaviour {
 public:
  // The board: its cards and piles, drawn at the board's zoom over the canvas (set in the
  // scene).
  host::NodeRef board;

  // Lays the canvas out for the metrics (the scene is built with the same ones).
  void Fit(const board_layout::Metrics& metrics);
  const board_layout::Metrics& metrics() const { return metrics_; }
  // The top row mirrored for a left-handed player, at once.
  void SetLeftHanded(bool on);
  bool leftHanded() const { return leftHanded_; }

 protected:
  void Awake() override;

 private:
  void OnScreenResized();
  void ZoomBoard(const board_layout::Metrics& metrics);
  board_layout::Metrics metrics_;
  bool leftHanded_ = false;
};
