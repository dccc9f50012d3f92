#pragma once
// The lifetime statistics, one tab per draw mode.

#include <vector>

#include "host/text_label.h"
#include "settings/custom_toggle.h"
#include "ui/base_panel.h"

class StatPanel : public BasePanel {
 public:
  host::TextLabel* playCount = nullptr;
  host::TextLabel* winCount = nullptr;
  host::TextLabel* loseCount = nullptr;
  host::TextLabel* winRate = nullptr;
  host::TextLabel* bestTime = nullptr;
  host::TextLabel* averageTime = nullptr;
  host::TextLabel* bestScore = nullptr;
  host::TextLabel* averageScore = nullptr;
  host::TextLabel* bestMoveCount = nullptr;
  host::TextLabel* averageMoveCount = nullptr;
  host::TextLabel* bestWinningStreak = nullptr;
  host::TextLabel* currWinningStreak = nullptr;
  // The deals that set the bests ("#123"), beside their values.
  host::TextLabel* bestTimeDeal = nullptr;
  host::TextLabel* bestScoreDeal = nullptr;
  host::TextLabel* bestMoveDeal = nullptr;
  // Element 0 is the one-card tab, element 1 the three-card tab.
  std::vector<CustomToggle*> listToggle;

  void UpdateStat();
  // 1 for the three-card tab, 0 for the one-card tab.
  int GetDrawType() const;
  void updateToggleItem(CustomToggle* item);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void setDefault();
};
