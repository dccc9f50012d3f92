#pragma once
// Asks before a change that restarts the game in progress; its user says what accepting does.

#include <functional>

#include "host/text_label.h"
#include "ui/base_panel.h"

class ResetGamePanel : public BasePanel {
 public:
  host::TextLabel* textMessage = nullptr;
  std::function<void()> ActionResetOk;

  void OnButtonOk();
  void UpdateLocaleText() override;

 protected:
  void OnEnable() override;
};
