#include "services/ad_manager.h"

#include "host/engine.h"
#include "host/log.h"
#include "host/resources.h"
#include "host/scene_manager.h"
#include "host/shared_instance.h"
#include "services/debug_log.h"

namespace {

const char* const kLogPrefix = "[Vantor Ads]";

// A handler that does nothing once the manager is gone.
template <class... Args>
auto Call(host::BehaviourRef<AdManager> ref, void (AdManager::*handler)(Args...)) {
  return [ref, handler](Args... args) {
    if (AdManager* ads = ref.get()) (ads->*handler)(args...);
  };
}

}  // namespace

AdManager* AdManager::instance() {
  static host::BehaviourRef<AdManager> current;
  return host::FindOrMake(current, []() -> AdManager* {
    if (host::Resources::HasTemplate(kTemplate))
      if (host::Node* made = host::Instantiate(host::Resources::LoadTemplate(kTemplate), nullptr))
        if (auto* ads = made->GetComponent<AdManager>()) return ads;
    return host::CreateOnOwnNode<AdManager>("AdManager");
  });
}

void AdManager::Awake() {
  host::SceneManager::DontDestroyOnLoad(node());
  sdk_ = host::FindObjectOfType<AdSdk>(true);
}

void AdManager::RequestBanner() {
  AdSdk* sdk = sdk_.get();
  if (aosBannerId.empty() || bannerView || !sdk) return;
  bannerView = sdk->CreateBanner(aosBannerId, AdSize::SmartBanner, AdPosition::Top);
  if (!bannerView) return;
  bannerView->Subscribe(BannerHandlers());
  bannerView->LoadAd(createAdRequest());
}

void AdManager::RemoveBanner() {
  if (bannerView) bannerView->Destroy();
}

void AdManager::RequestInterstitial() {
  AdSdk* sdk = sdk_.get();
  if (aosInterstitialId.empty() || !sdk) return;
  if (interstitial) interstitial->Destroy();
  interstitial = sdk->CreateInterstitial(aosInterstitialId);
  if (!interstitial) return;
  interstitial->Subscribe(InterstitialHandlers());
  interstitial->LoadAd(createAdRequest());
}

bool AdManager::IsReadyInterstitialAds() const {
  return interstitial && interstitial->IsLoaded();
}

void AdManager::ShowInterstitial() {
  if (IsReadyInterstitialAds())
    interstitial->Show();
  else
    DebugLog::Write("Interstitial is not ready yet");
}

AdRequest AdManager::createAdRequest() const {
  AdRequest request;
  if (debugMode) request.testDevices = {"SIMULATOR", aosTestDevId};
  request.keywords.push_back("game");
  request.extras.emplace_back("color_bg", "9B30FF");
  return request;
}

AdHandlers AdManager::BannerHandlers() {
  host::BehaviourRef<AdManager> self(this);
  return {Call(self, &AdManager::HandleAdLoaded), Call(self, &AdManager::HandleFailedToReceiveAd),
          Call(self, &AdManager::HandleAdOpened), Call(self, &AdManager::HandleAdClosed),
          Call(self, &AdManager::HandleAdLeftApplication)};
}

AdHandlers AdManager::InterstitialHandlers() {
  host::BehaviourRef<AdManager> self(this);
  return {Call(self, &AdManager::HandleInterstitialLoaded),
          Call(self, &AdManager::HandleInterstitialFailedToLoad),
          Call(self, &AdManager::HandleInterstitialOpened),
          Call(self, &AdManager::HandleInterstitialClosed),
          Call(self, &AdManager::HandleInterstitialLeftApplication)};
}

void AdManager::HandleAdLoaded() {
  DebugLog::Write("HandleAdLoaded event received");
}
void AdManager::HandleFailedToReceiveAd(const std::string& message) {
  DebugLog::Write("HandleFailedToReceiveAd event received with message: " + message);
}
void AdManager::HandleAdOpened() {
  DebugLog::Write("HandleAdOpened event received");
}
void AdManager::HandleAdClosed() {
  DebugLog::Write("HandleAdClosed event received");
}
void AdManager::HandleAdLeftApplication() {
  DebugLog::Write("HandleAdLeftApplication event received");
}

void AdManager::HandleInterstitialLoaded() {
  host::Log::Info(std::string(kLogPrefix) + "HandleInterstitialLoaded event received");
}
void AdManager::HandleInterstitialFailedToLoad(const std::string& message) {
  host::Log::Info(std::string(kLogPrefix) +
                  "HandleInterstitialFailedToLoad event received with message: " + message);
  RequestInterstitial();
}
void AdManager::HandleInterstitialOpened() {
  host::Log::Info(std::string(kLogPrefix) + "HandleInterstitialOpened event received");
}
void AdManager::HandleInterstitialClosed() {
  host::Log::Info(std::string(kLogPrefix) + "HandleInterstitialClosed event received");
  RequestInterstitial();
}
void AdManager::HandleInterstitialLeftApplication() {
  host::Log::Info(std::string(kLogPrefix) + "HandleInterstitialLeftApplication event received");
}
