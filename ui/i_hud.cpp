#include "ui/i_hud.h"

#include "assist/dim_screen.h"

namespace {
constexpr float kShownDim = 0.65f;
}  // namespace

void IHUD::SetActive(bool state) {
  node()->SetActive(state);
}

void IHUD::OnShow() {
  if (DimScreen::instance) DimScreen::instance->MakeScreenDark(kShownDim);
  SetActive(true);
}

void IHUD::OnBack() {
  if (DimScreen::instance) DimScreen::instance->MakeScreenLight(0);
  SetActive(false);
}
