#include "settings/custom_toggle.h"

void CustomToggle::OnSelected() {
  if (ActionItemSelected) ActionItemSelected(this);
}

void CustomToggle::SetSelected(bool select) {
  if (goCheck) goCheck->SetActive(select);
  isOn = select;
}
