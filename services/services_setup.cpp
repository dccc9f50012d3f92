#include "services/services_setup.h"

#include "host/engine.h"
#include "host/resources.h"
#include "services/ad_manager.h"
#include "services/analytics_file.h"
#include "services/debug_log.h"
#include "services/simulated_ad_sdk.h"
#include "services/simulated_game_services.h"

namespace {

using C = ServicesConfig;

void RegisterAdManagerTemplate(const ServicesConfig& config) {
  host::Resources::RegisterTemplate(AdManager::kTemplate, [config] {
    auto node = host::Node::Create("AdManager");
    auto* ads = node->AddComponent<AdManager>();
    ads->aosBannerId = config.bannerId;
    ads->aosInterstitialId = config.interstitialId;
    ads->aosTestDevId = config.testDeviceId;
    ads->debugMode = config.debugMode;
    ads->maxAdPlayCount = config.maxAdPlayCount;
    return node;
  });
}

}  // namespace

void InstallServices(const ServicesConfig& config, const std::string& dataFolder) {
  DebugLog::SetEnabled(config.debugMode);
  RegisterAdManagerTemplate(config);
  if (config.ads == C::Ads::none && config.signIn == C::SignIn::none &&
      config.analytics == C::AnalyticsSink::none)
    return;
  host::Node* outside =
      host::Engine::Current().sceneRoot()->AddChild(host::Node::Create("OutsideServices"));
  outside->SetSurvivesLoad(true);
  if (config.ads == C::Ads::simulated)
    outside->AddComponent<SimulatedAdSdk>()->outcome = config.simulatedAds;
  if (config.signIn == C::SignIn::simulated)
    outside->AddComponent<SimulatedGameServices>()->outcome = config.simulatedSignIn;
  if (config.analytics == C::AnalyticsSink::file)
    outside->AddComponent<AnalyticsFile>()->folder = dataFolder;
}
