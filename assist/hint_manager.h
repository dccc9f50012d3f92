#pragma once
// Hints and the move search. The search is not built yet: it always reports that a move
// exists, so the no-more-moves popup never shows.

#include "host/behaviour.h"

class HintManager : public host::Behaviour {
 public:
  static HintManager* instance;
  bool SearchForPossibilitiesOfMove(bool /*searchAllStockAndWaste*/) { return true; }

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};
