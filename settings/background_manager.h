#pragma once
// The board's background: one node per picture, exactly one of them shown.

#include <vector>

#include "host/behaviour.h"

class BackgroundManager : public host::Behaviour {
 public:
  static BackgroundManager* instance;

  std::vector<host::Node*> listBg;

  // An index outside the list leaves every background hidden.
  void SetBackground(int type);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
