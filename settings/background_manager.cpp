#include "settings/background_manager.h"

BackgroundManager* BackgroundManager::instance = nullptr;

void BackgroundManager::Awake() {
  instance = this;
}

void BackgroundManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void BackgroundManager::SetBackground(int type) {
  for (size_t i = 0; i < listBg.size(); ++i)
    if (listBg[i]) listBg[i]->SetActive(static_cast<int>(i) == type);
  if (type < 0 || static_cast<size_t>(type) >= barColors.size()) return;
  for (host::Image* bar : bars)
    if (bar) bar->color = barColors[static_cast<size_t>(type)];
}
