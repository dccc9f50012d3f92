#pragma once
// Fits the game to the device: frame rate, single touch, and the UI scale factor that
// turns layout units into the world units cards move in.

#include "host/behaviour.h"

class BehaviourSettings : public host::Behaviour {
 public:
  static BehaviourSettings* instance;

  bool isTestMode = false;
  host::Node* canvas = nullptr;
  host::Node* rtMain = nullptr;
  float scaleFactor = 1;

  float GetScaleFactor() const { return scaleFactor; }
  // The vertical step between two overlapping cards of a pile, in layout units.
  static float CalculateCardsOffset(float cardHeight) { return cardHeight - 96; }

 protected:
  void Awake() override;
  void OnDestroy() override;
};

// The scale factor of the scene's settings, 1 without them.
float ScaleFactor();
