#pragma once
// Everything the game keeps between runs. Not built yet beyond what the board needs: the
// sound switch (on) and the record of an abandoned game, which keeps nothing so far.

#include "host/behaviour.h"

class DataManager : public host::Behaviour {
 public:
  // Found in the scene, or created on a node of its own that survives scene loads.
  static DataManager* instance();

  int SoundEnabled = 1;

  void AddLostGame() {}
};
