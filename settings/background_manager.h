#pragma once
// The board's background: one node per picture, exactly one of them shown, and the bars
// around the board in that board's colour.

#include <vector>

#include "host/behaviour.h"
#include "host/image.h"

class BackgroundManager : public host::Behaviour {
 public:
  static BackgroundManager* instance;

  std::vector<host::Node*> listBg;
  // The bars' pictures, and their colour on each background (set in the scene).
  std::vector<host::Image*> bars;
  std::vector<host::Color> barColors;

  // An index outside the list leaves every background hidden and the bars as they were.
  void SetBackground(int type);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
