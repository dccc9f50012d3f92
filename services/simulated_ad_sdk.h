#pragma once
// A stand-in advertising SDK for tests and for seeing the layout: loads succeed, fail or
// stay pending as its settings (or a test) say, one frame after they start; a loaded banner
// is a plain strip of the real banner's height across the top of the screen; a shown
// interstitial opens a frame later and closes the frame after (unless a test holds it).

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/node.h"
#include "services/ad_sdk.h"
#include "services/services_config.h"

class SimulatedAdSdk : public AdSdk {
 public:
  enum class State { loading, loaded, failed, shown, closed, destroyed };

  SimulatedOutcome outcome = SimulatedOutcome::succeed;  // how a load ends...
  std::deque<SimulatedOutcome> nextOutcomes;             // ...unless these say, one per load
  bool closeShownAtOnce = true;

  // What the game asked of the SDK.
  std::vector<AdRequest> requests;  // every load's request, in order
  int bannersCreated = 0;
  int interstitialsCreated = 0;
  int interstitialsShown = 0;

  // The newest banner's or interstitial's state; nothing when none was created.
  std::optional<State> bannerState() const;
  std::optional<State> interstitialState() const;
  // Ends every load still pending.
  void FinishPendingLoads(SimulatedOutcome how);
  // Closes the interstitial on show (with closeShownAtOnce false).
  void CloseShownInterstitial();

  static constexpr const char* kStripName = "SimulatedBanner";

  std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                           AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;

  struct Ad;
  static const char* StateName(State state);

  // --- for the ads' handles ---
  void Load(const std::shared_ptr<Ad>& ad, const AdRequest& request);
  void Show(const std::shared_ptr<Ad>& ad);
  void Destroy(const std::shared_ptr<Ad>& ad);

 private:
  std::shared_ptr<Ad> NewAd(bool banner);
  void Finish(const std::shared_ptr<Ad>& ad, SimulatedOutcome how);
  void Close(const std::shared_ptr<Ad>& ad);
  std::optional<State> NewestState(bool banner) const;
  host::Routine coLater(std::weak_ptr<Ad> ad, State expected, SimulatedOutcome how);
  host::Routine coShow(std::weak_ptr<Ad> ad);

  std::vector<std::shared_ptr<Ad>> ads_;  // newest last
};
