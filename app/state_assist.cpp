// The assistants' keys of the driver's `state` line: hintMode and autocompleteOffer.

#include "app/state_sections.h"
#include "assist/autocomplete.h"
#include "assist/hint_manager.h"

namespace app {

namespace {

void FillHintState(StateJson& state) {
  if (const HintManager* hints = HintManager::instance) state["hintMode"] = hints->isInHintMode;
}

void FillAutocompleteState(StateJson& state) {
  if (const Autocomplete* autocomplete = Autocomplete::instance)
    state["autocompleteOffer"] = autocomplete->IsOfferShown();
}

const bool registered = RegisterStateSection(StateRank::kHint, FillHintState) &&
                        RegisterStateSection(StateRank::kAutocomplete, FillAutocompleteState);

}  // namespace

}  // namespace app
