#include "settings/toggle_image.h"

void ToggleImage::UpdateState(int stat) {
  for (size_t i = 0; i < toggle.size(); ++i)
    if (toggle[i]) toggle[i]->SetActive(static_cast<int>(i) == stat);
}
