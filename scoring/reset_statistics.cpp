#include "scoring/reset_statistics.h"

#include "scoring/stat_panel.h"
#include "services/analytics.h"
#include "settings/data_manager.h"
#include "settings/localized_strings.h"
#include "ui/ui_manager.h"

void ResetStatistics::OnEnable() {
  BasePanel::OnEnable();
  drawType = statPanel ? statPanel->GetDrawType() : 0;
  UpdateLocaleText();
  if (UIManager::instance) UIManager::instance->AddPopup(this);
}

void ResetStatistics::UpdateLocaleText() {
  if (!textMessage) return;
  textMessage->text = LocalizedFormat(
      "lo_resetconfirm_mode", {LocalizedString("lo_resetconfirm"),
                               LocalizedString(drawType == 1 ? "lo_threecard" : "lo_onecard")});
}

void ResetStatistics::OnButtonOk() {
  ResetRecord(drawType);
  if (statPanel) statPanel->UpdateStat();
}

void ResetStatistics::ResetRecord(int drawType) {
  Analytics::SendEvent("stat reset");
  DataManager::instance()->ResetStatistics(drawType);
}
