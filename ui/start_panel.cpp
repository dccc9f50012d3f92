#include "ui/start_panel.h"

#include "host/device.h"
#include "settings/data_manager.h"
#include "settings/sound_manager.h"

void StartPanel::OnEnable() {
  BasePanel::OnEnable();
  if (SoundManager* sounds = Sounds()) sounds->PlayGoalSound();
  for (host::Selectable* b : buttons)
    if (b) b->interactable = false;
  const DataManager* data = DataManager::instance();
  const int played = data->GetPlayCount();
  if (goRateme) goRateme->SetActive(played > 0 && played % 5 == 0 && data->RatemeCount == 0);
}

void StartPanel::OnDisable() {
  for (host::Selectable* b : buttons)
    if (b) b->interactable = true;
}

void StartPanel::OnButtonRate() {
  DataManager::instance()->FinishRateme();
  host::Device::OpenURL(aosMarketUrl);
}
