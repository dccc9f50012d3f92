#include "services/services_config.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "host/json_file.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxAdPlayCount = 1000;
// A few hundred bytes of flat settings; far more is no configuration of ours.
constexpr host::JsonFileLimits kFileLimits{64u << 10, 4};

using Setter = std::function<std::optional<std::string>(const nlohmann::json&, ServicesConfig&)>;

template <class E>
Setter Choice(E ServicesConfig::*field, std::map<std::string, E> names, std::string hint) {
  return [field, names = std::move(names), hint = std::move(hint)](
             const nlohmann::json& v, ServicesConfig& c) -> std::optional<std::string> {
    auto it = v.is_string() ? names.find(v.get<std::string>()) : names.end();
    if (it == names.end()) return "expected " + hint;
    c.*field = it->second;
    return std::nullopt;
  };
}

Setter Text(std::string ServicesConfig::*field) {
  return [field](const nlohmann::json& v, ServicesConfig& c) -> std::optional<std::string> {
    if (!v.is_string()) return "expected a string";
    c.*field = v.get<std::string>();
    return std::nullopt;
  };
}

const std::map<std::string, SimulatedOutcome> kOutcomes = {{"succeed", SimulatedOutcome::succeed},
                                                           {"fail", SimulatedOutcome::fail},
                                                           {"pending", SimulatedOutcome::pending}};
const char* const kOutcomeHint = "succeed, fail or pending";

const std::map<std::string, Setter>& Setters() {
  using C = ServicesConfig;
  static const std::map<std::string, Setter> setters = {
      {"ads", Choice(&C::ads, {{"none", C::Ads::none}, {"simulated", C::Ads::simulated}},
                     "none or simulated")},
      {"signIn",
       Choice(&C::signIn, {{"none", C::SignIn::none}, {"simulated", C::SignIn::simulated}},
              "none or simulated")},
      {"analytics",
       Choice(&C::analytics, {{"none", C::AnalyticsSink::none}, {"file", C::AnalyticsSink::file}},
              "none or file")},
      {"bannerId", Text(&C::bannerId)},
      {"interstitialId", Text(&C::interstitialId)},
      {"testDeviceId", Text(&C::testDeviceId)},
      {"debugMode",
       [](const nlohmann::json& v, C& c) -> std::optional<std::string> {
         if (!v.is_boolean()) return "expected true or false";
         c.debugMode = v.get<bool>();
         return std::nullopt;
       }},
      {"maxAdPlayCount",
       [](const nlohmann::json& v, C& c) -> std::optional<std::string> {
         if (!v.is_number_integer() || v.get<long long>() < 1 ||
             v.get<long long>() > kMaxAdPlayCount)
           return "expected a whole number from 1 to " + std::to_string(kMaxAdPlayCount);
         c.maxAdPlayCount = v.get<int>();
         return std::nullopt;
       }},
      {"simulatedAds", Choice(&C::simulatedAds, kOutcomes, kOutcomeHint)},
      {"simulatedSignIn", Choice(&C::simulatedSignIn, kOutcomes, kOutcomeHint)},
  };
  return setters;
}

std::optional<std::string> ApplyAll(const nlohmann::json& settings, ServicesConfig& config) {
  if (!settings.is_object()) return "expected a JSON object of settings";
  for (const auto& [key, value] : settings.items())
    if (auto error = ApplyServicesSetting(key, value, config)) return error;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ApplyServicesSetting(const std::string& key, const nlohmann::json& value,
                                                ServicesConfig& config) {
  auto it = Setters().find(key);
  if (it == Setters().end()) return "unknown setting \"" + key + "\"";
  if (auto error = it->second(value, config)) return "\"" + key + "\": " + *error;
  return std::nullopt;
}

LoadedServicesConfig LoadServicesConfig(const std::string& path, const nlohmann::json& overrides,
                                        bool required) {
  LoadedServicesConfig loaded;
  auto fail = [&](const std::string& where, const std::string& what) {
    loaded.config = {};
    loaded.error =
        "Services: " + where + ": " + what + "; playing without ads, sign-in or analytics";
    return loaded;
  };
  // Read as every store file is: a FIFO, a device or a huge file is refused unread.
  const host::JsonFileRead read =
      path.empty() ? host::JsonFileRead{} : host::ReadJsonFile(path, kFileLimits);
  if (read.status == host::JsonFileRead::Status::Unusable)
    return fail(path, "is not used because " + read.why);
  if (read.status == host::JsonFileRead::Status::Loaded) {
    if (auto error = ApplyAll(read.value, loaded.config)) return fail(path, *error);
  } else if (required) {
    return fail(path, "does not exist");
  }
  if (auto error =
          ApplyAll(overrides.is_null() ? nlohmann::json::object() : overrides, loaded.config))
    return fail("command line", *error);
  return loaded;
}

std::string DefaultServicesConfigPath() {
  fs::path folder;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
    folder = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    folder = fs::path(home) / ".config";
  else
    return "";
  return (folder / "upturn" / "services.json").string();
}
