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
  // Without a store page the prompt would lead nowhere, and answering it would still end it.
  if (goRateme)
    goRateme->SetActive(host::IsWebAddress(aosMarketUrl) && played > 0 && played % 5 == 0 &&
                        data->RatemeCount == 0);
}

void StartPanel::OnDisable() {
  for (host::Selectable* b : buttons)
    if (b) b->interactable = true;
}

// The prompt goes at once: the player has answered it. It is shown only with a store page
// (the build sets none by default); the device's opener opens only web addresses and never
// through a shell.
void StartPanel::OnButtonRate() {
  if (!host::IsWebAddress(aosMarketUrl)) return;
  DataManager::instance()->FinishRateme();
  if (goRateme) goRateme->SetActive(false);
  host::Device::OpenURL(aosMarketUrl);
}
