#include "ui/behaviour_settings.h"

#include "host/input.h"
#include "host/time.h"

BehaviourSettings* BehaviourSettings::instance = nullptr;

void BehaviourSettings::Awake() {
  host::Time::SetTargetFrameRate(60);
  instance = this;
  host::Input::SetMultiTouchEnabled(false);
  canvas = node();
  rtMain = node();
  scaleFactor = node()->localScale().x;
}

void BehaviourSettings::OnDestroy() {
  if (instance == this) instance = nullptr;
}

float ScaleFactor() {
  return BehaviourSettings::instance ? BehaviourSettings::instance->scaleFactor : 1;
}
