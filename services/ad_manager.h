#pragma once
// The banner at the top of the screen and the interstitial shown every few games, through
// whatever advertising SDK the run has (a behaviour deriving from AdSdk on a node of the
// outside services). Without an SDK, or with an empty ad unit id, no ad object is ever
// created and every request is silently nothing.

#include <memory>
#include <string>

#include "host/behaviour.h"
#include "services/ad_sdk.h"

class AdManager : public host::Behaviour {
 public:
  // The run's AdManager: the scene's, or made from the template "AdManager" (the configured
  // ad units), or a bare one without ad units when no template is registered.
  static AdManager* instance();
  static constexpr const char* kTemplate = "AdManager";

  // Kept after RemoveBanner, destroyed: the banner is requested once per run.
  std::unique_ptr<BannerView> bannerView;
  std::unique_ptr<InterstitialAd> interstitial;
  std::string aosBannerId;
  std::string aosInterstitialId;
  std::string aosTestDevId;
  bool debugMode = false;
  int maxAdPlayCount = 3;

  void Ready() {}
  int MaxAdPlayCount() const { return maxAdPlayCount; }
  void RequestBanner();
  void RemoveBanner();
  void RequestInterstitial();
  bool IsReadyInterstitialAds() const;
  void ShowInterstitial();
  AdRequest createAdRequest() const;

  void HandleAdLoaded();
  void HandleFailedToReceiveAd(const std::string& message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();

  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();

 protected:
  void Awake() override;

 private:
  AdHandlers BannerHandlers();
  AdHandlers InterstitialHandlers();

  host::BehaviourRef<AdSdk> sdk_;
};
