#pragma once
// Asks before the statistics of the draw mode in play are zeroed (the settings' Statistics
// row); its user says what accepting does.

#include <functional>

#include "host/text_label.h"
#include "ui/base_panel.h"

class ConfirmPanel : public BasePanel {
 public:
  host::TextLabel* textMessage = nullptr;
  std::function<void()> ActionOk;

  void OnButtonOk();
  void UpdateLocaleText() override;

 protected:
  void OnEnable() override;
};
