#pragma once
// Which outside services the game talks to, and with which ad units. Everything is off
// unless configured: the configuration is one small JSON file in the user's config folder
// ($XDG_CONFIG_HOME/upturn/services.json), and command-line options override its settings.
//
//   {"ads": "simulated", "bannerId": "...", "interstitialId": "...", "testDeviceId": "...",
//    "debugMode": false, "maxAdPlayCount": 3, "signIn": "none", "analytics": "file"}

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// How a simulated outside service answers a load or a sign-in.
enum class SimulatedOutcome { succeed, fail, pending };

struct ServicesConfig {
  enum class Ads { none, simulated } ads = Ads::none;
  enum class SignIn { none, simulated } signIn = SignIn::none;
  enum class AnalyticsSink { none, file } analytics = AnalyticsSink::none;
  std::string bannerId;        // empty: no banner
  std::string interstitialId;  // empty: no interstitial
  std::string testDeviceId;
  bool debugMode = false;
  int maxAdPlayCount = 3;
  SimulatedOutcome simulatedAds = SimulatedOutcome::succeed;
  SimulatedOutcome simulatedSignIn = SimulatedOutcome::succeed;
};

// Sets one setting from its JSON value; what is wrong with it otherwise.
std::optional<std::string> ApplyServicesSetting(const std::string& key, const nlohmann::json& value,
                                                ServicesConfig& config);

struct LoadedServicesConfig {
  ServicesConfig config;
  std::string error;  // one line; the config is then the default, with every service off
};

// The file's settings, then the overrides (a JSON object of the same keys). A missing file
// is no configuration, unless it is required; a damaged one is an error.
LoadedServicesConfig LoadServicesConfig(const std::string& path, const nlohmann::json& overrides,
                                        bool required = false);

std::string DefaultServicesConfigPath();  // $XDG_CONFIG_HOME/upturn/services.json
