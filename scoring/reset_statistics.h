#pragma once
// Asks before the statistics of the selected tab's draw mode are zeroed.

#include "host/text_label.h"
#include "ui/base_panel.h"

class StatPanel;

class ResetStatistics : public BasePanel {
 public:
  host::TextLabel* textMessage = nullptr;
  StatPanel* statPanel = nullptr;
  int drawType = 0;  // 1 three-card, 0 one-card; taken when the panel opens

  void OnButtonOk();
  void UpdateLocaleText() override;
  // Zeroes the record of a draw mode (1 three-card, 0 one-card) and reports it.
  static void ResetRecord(int drawType);

 protected:
  void OnEnable() override;
};
