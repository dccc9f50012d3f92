#include "services/simulated_ad_sdk.h"

#include <utility>

#include "host/device.h"
#include "host/engine.h"
#include "host/image.h"
#include "ui/ui_manager.h"

struct SimulatedAdSdk::Ad {
  bool banner = false;
  State state = State::loading;
  AdHandlers handlers;
  host::NodeRef strip;
};

namespace {

using Ad = SimulatedAdSdk::Ad;

// The game's handle on one ad; the SDK keeps the ad itself, so that a handler may drop
// the handle that its own ad called it through.
template <class Base>
class Handle : public Base {
 public:
  Handle(host::BehaviourRef<SimulatedAdSdk> sdk, std::shared_ptr<Ad> ad)
      : sdk_(sdk), ad_(std::move(ad)) {}
  void Subscribe(AdHandlers handlers) override { ad_->handlers = std::move(handlers); }
  void LoadAd(const AdRequest& request) override {
    if (auto* sdk = sdk_.get()) sdk->Load(ad_, request);
  }
  void Destroy() override {
    if (auto* sdk = sdk_.get()) sdk->Destroy(ad_);
  }

 protected:
  host::BehaviourRef<SimulatedAdSdk> sdk_;
  std::shared_ptr<Ad> ad_;
};

class SimulatedBanner : public Handle<BannerView> {
 public:
  using Handle::Handle;
};

class SimulatedInterstitial : public Handle<InterstitialAd> {
 public:
  using Handle::Handle;
  bool IsLoaded() const override { return ad_->state == SimulatedAdSdk::State::loaded; }
  void Show() override {
    if (auto* sdk = sdk_.get()) sdk->Show(ad_);
  }
};

// The placeholder of a loaded banner: full width, at the top, above the game, as tall as the
// screen flow expects the real SDK's full-width banner to be when it sizes the top bar.
host::NodeRef ShowStrip() {
  const auto width = static_cast<float>(host::Device::screenWidth());
  const auto height = static_cast<float>(host::Device::screenHeight());
  const auto bar = static_cast<float>(
      UIManager::caculateBannerHeight(host::Device::screenHeight(), host::Device::dpi()));
  host::Node* strip =
      host::Engine::Current().sceneRoot()->AddChild(host::Node::Create(SimulatedAdSdk::kStripName));
  strip->SetSizeDelta({width, bar});
  strip->SetPosition({width / 2, height - bar / 2, 0});
  strip->SetSurvivesLoad(true);
  auto* image = strip->AddComponent<host::Image>();
  image->color = host::Color::FromRgb(0x9e9e9e);
  image->raycastTarget = false;
  return host::NodeRef(strip);
}

}  // namespace

const char* SimulatedAdSdk::StateName(State state) {
  switch (state) {
    case State::loading:
      return "loading";
    case State::loaded:
      return "loaded";
    case State::failed:
      return "failed";
    case State::shown:
      return "shown";
    case State::closed:
      return "closed";
    case State::destroyed:
      break;
  }
  return "destroyed";
}

std::unique_ptr<BannerView> SimulatedAdSdk::CreateBanner(const std::string&, AdSize, AdPosition) {
  ++bannersCreated;
  return std::make_unique<SimulatedBanner>(this, NewAd(true));
}

std::unique_ptr<InterstitialAd> SimulatedAdSdk::CreateInterstitial(const std::string&) {
  ++interstitialsCreated;
  return std::make_unique<SimulatedInterstitial>(this, NewAd(false));
}

// Destroyed ads of the kind are forgotten: an interstitial that keeps failing is recreated
// every frame.
std::shared_ptr<SimulatedAdSdk::Ad> SimulatedAdSdk::NewAd(bool banner) {
  std::erase_if(ads_, [banner](const std::shared_ptr<Ad>& ad) {
    return ad->banner == banner && ad->state == State::destroyed;
  });
  auto ad = ads_.emplace_back(std::make_shared<Ad>());
  ad->banner = banner;
  return ad;
}

void SimulatedAdSdk::Load(const std::shared_ptr<Ad>& ad, const AdRequest& request) {
  if (ad->state == State::destroyed) return;
  requests.push_back(request);
  ad->state = State::loading;
  SimulatedOutcome how = outcome;
  if (!nextOutcomes.empty()) {
    how = nextOutcomes.front();
    nextOutcomes.pop_front();
  }
  if (how != SimulatedOutcome::pending) StartCoroutine(coLater(ad, State::loading, how));
}

host::Routine SimulatedAdSdk::coLater(std::weak_ptr<Ad> weak, State expected,
                                      SimulatedOutcome how) {
  co_await host::NextFrame{};
  auto ad = weak.lock();
  if (ad && ad->state == expected) Finish(ad, how);
}

void SimulatedAdSdk::FinishPendingLoads(SimulatedOutcome how) {
  const auto ads = ads_;
  for (const auto& ad : ads)
    if (ad->state == State::loading) Finish(ad, how);
}

void SimulatedAdSdk::Finish(const std::shared_ptr<Ad>& ad, SimulatedOutcome how) {
  if (how == SimulatedOutcome::pending) return;
  const AdHandlers handlers = ad->handlers;  // a handler may replace the ad's
  if (how == SimulatedOutcome::fail) {
    ad->state = State::failed;
    if (handlers.failedToLoad) handlers.failedToLoad("No fill (simulated)");
    return;
  }
  ad->state = State::loaded;
  if (ad->banner && !ad->strip) ad->strip = ShowStrip();
  if (handlers.loaded) handlers.loaded();
}

void SimulatedAdSdk::Show(const std::shared_ptr<Ad>& ad) {
  if (ad->state != State::loaded) return;
  ad->state = State::shown;
  ++interstitialsShown;
  StartCoroutine(coShow(ad));
}

host::Routine SimulatedAdSdk::coShow(std::weak_ptr<Ad> weak) {
  co_await host::NextFrame{};
  if (auto ad = weak.lock(); ad && ad->state == State::shown && ad->handlers.opening) {
    const auto opening = ad->handlers.opening;
    opening();
  }
  if (!closeShownAtOnce) co_return;
  co_await host::NextFrame{};
  if (auto ad = weak.lock(); ad && ad->state == State::shown) Close(ad);
}

void SimulatedAdSdk::CloseShownInterstitial() {
  const auto ads = ads_;
  for (const auto& ad : ads)
    if (ad->state == State::shown) Close(ad);
}

void SimulatedAdSdk::Close(const std::shared_ptr<Ad>& ad) {
  ad->state = State::closed;
  const auto closed = ad->handlers.closed;
  if (closed) closed();
}

void SimulatedAdSdk::Destroy(const std::shared_ptr<Ad>& ad) {
  ad->state = State::destroyed;
  ad->handlers = {};
  if (host::Node* strip = ad->strip.get()) host::Node::Destroy(strip);
}

std::optional<SimulatedAdSdk::State> SimulatedAdSdk::NewestState(bool banner) const {
  for (auto it = ads_.rbegin(); it != ads_.rend(); ++it)
    if ((*it)->banner == banner) return (*it)->state;
  return std::nullopt;
}

std::optional<SimulatedAdSdk::State> SimulatedAdSdk::bannerState() const {
  return NewestState(true);
}

std::optional<SimulatedAdSdk::State> SimulatedAdSdk::interstitialState() const {
  return NewestState(false);
}
