#pragma once
// What the game needs of an advertising SDK: banners and interstitials that are created,
// subscribed to, loaded, shown and destroyed. A phone build plugs a real SDK in behind
// these; the game ships with none (no AdSdk in the scene) and a simulated one for tests.
// The SDK calls the handlers back on the main loop, never from inside the call that
// started the load or the show, so a handler may destroy the ad that called it.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/behaviour.h"

struct AdRequest {
  std::vector<std::string> testDevices;
  std::vector<std::string> keywords;
  std::vector<std::pair<std::string, std::string>> extras;
};

// The five events of an ad. Any of them may be empty.
struct AdHandlers {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> closed;
  std::function<void()> leavingApplication;
};

enum class AdSize { SmartBanner };
enum class AdPosition { Top };

class AdView {
 public:
  virtual ~AdView() = default;
  virtual void Subscribe(AdHandlers handlers) = 0;
  virtual void LoadAd(const AdRequest& request) = 0;
  // After this the ad calls no handler again and shows nothing.
  virtual void Destroy() = 0;
};

class BannerView : public AdView {};

class InterstitialAd : public AdView {
 public:
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class AdSdk : public host::Behaviour {
 public:
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                   AdPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
};
