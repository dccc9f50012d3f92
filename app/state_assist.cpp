#include "app/state_assist.h"

#include "assist/autocomplete.h"
#include "assist/hint_manager.h"

namespace app {

void FillHintState(StateJson& state) {
  if (const HintManager* hints = HintManager::instance) state["hintMode"] = hints->isInHintMode;
}

void FillAutocompleteState(StateJson& state) {
  if (const Autocomplete* autocomplete = Autocomplete::instance)
    state["autocompleteOffer"] = autocomplete->IsOfferShown();
}

namespace {
const bool registered = RegisterStateSection(StateRank::kHint, FillHintState) &&
                        RegisterStateSection(StateRank::kAutocomplete, FillAutocompleteState);
}  // namespace

}  // namespace app
