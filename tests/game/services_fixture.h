#pragma once
// The game scene with the outside services a test configures, installed as the front ends
// install them, and the driver's state line read in process.

#include <string>
#include <vector>

#include "app/state_report.h"
#include "game_fixture.h"
#include "services/ad_manager.h"
#include "services/debug_log.h"
#include "services/services_config.h"
#include "services/services_setup.h"
#include "services/simulated_ad_sdk.h"
#include "services/simulated_game_services.h"
#include "services/social_manager.h"

class ServicesTest : public GameTest {
 public:
  // Each test starts the game itself, with its configuration.
  void SetUp() override {}
  void TearDown() override {
    GameTest::TearDown();
    DebugLog::SetEnabled(false);
  }
  void BeforeSceneLoad() override { InstallServices(config, prefsFolder_); }

  void Start(const ServicesConfig& c) {
    config = c;
    StartEngine(1);
  }
  // Simulated ads with both ad units.
  static ServicesConfig SimulatedAds() {
    ServicesConfig c;
    c.ads = ServicesConfig::Ads::simulated;
    c.bannerId = "banner-unit";
    c.interstitialId = "interstitial-unit";
    return c;
  }

  SimulatedAdSdk* sdk() { return host::FindObjectOfType<SimulatedAdSdk>(true); }
  AdManager& ads() { return *AdManager::instance(); }
  // The state line's log lines since the last call.
  std::vector<std::string> Log() { return report.Build()["log"].get<std::vector<std::string>>(); }

  ServicesConfig config;
  app::StateReport report;
};
