#include "ui/confirm_panel.h"

#include "scoring/match_statistics.h"
#include "settings/localized_strings.h"
#include "ui/ui_manager.h"

void ConfirmPanel::OnEnable() {
  BasePanel::OnEnable();
  UpdateLocaleText();
  if (UIManager::instance) UIManager::instance->AddPopup(this);
}

void ConfirmPanel::UpdateLocaleText() {
  if (!textMessage) return;
  const bool draw3 = MatchStatistics::instance && MatchStatistics::instance->isDraw3;
  // The draw mode on a line of its own, as the statistics panel's own question has it.
  textMessage->text = LocalizedString("lo_resetconfirm") + "\n(" +
                      LocalizedString(draw3 ? "lo_threecard" : "lo_onecard") + ")";
}

void ConfirmPanel::OnButtonOk() {
  if (ActionOk) ActionOk();
}
