// The state line's keys of the outside services: what the ads and the sign-in are doing.
// An SDK other than the simulated one reports no state, so its ads read "none".

#include <string>

#include "app/state_sections.h"
#include "host/engine.h"
#include "services/ad_manager.h"
#include "services/simulated_ad_sdk.h"
#include "services/simulated_game_services.h"
#include "services/social_manager.h"

namespace app {

namespace {

std::string StateOf(const std::optional<SimulatedAdSdk::State>& state) {
  return state ? SimulatedAdSdk::StateName(*state) : "none";
}

void FillServicesState(StateJson& state) {
  if (!host::Engine::HasCurrent()) return;
  if (host::FindObjectOfType<AdManager>(true)) {
    const auto* sdk = host::FindObjectOfType<SimulatedAdSdk>(true);
    state["ads"] = {{"banner", StateOf(sdk ? sdk->bannerState() : std::nullopt)},
                    {"interstitial", StateOf(sdk ? sdk->interstitialState() : std::nullopt)},
                    {"interstitialsShown", sdk ? sdk->interstitialsShown : 0}};
  }
  if (const auto* social = host::FindObjectOfType<SocialManager>(true)) {
    const auto* services = host::FindObjectOfType<SimulatedGameServices>(true);
    state["signIn"] = {{"authenticated", social->IsAuthenticated()},
                       {"attempts", services ? services->authenticateCalls : 0}};
  }
}

const bool registered = RegisterStateSection(StateRank::kServices, FillServicesState);

}  // namespace

}  // namespace app
