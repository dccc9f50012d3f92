#pragma once
// The assistants' keys of the driver's `state` line: hintMode and autocompleteOffer.

#include "app/state_sections.h"

namespace app {

void FillHintState(StateJson& state);
void FillAutocompleteState(StateJson& state);

}  // namespace app
