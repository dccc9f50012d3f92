#pragma once
// The command line of `upturn`: one set of options for the headless driver and the window.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/device.h"

namespace app {

struct ScreenMetrics {
  int width = 1080;
  int height = 1920;
  float dpi = 480;
};

struct AppOptions {
  bool headless = false;
  std::string prefsFolder;              // empty: the user's data folder
  std::optional<uint32_t> seed;         // set: reproducible deals
  std::optional<uint32_t> deal;         // set: the first game deals this deal number
  std::optional<std::string> language;  // an English language name, e.g. "Korean"
  host::Platform platform = host::Platform::Desktop;
  ScreenMetrics screen;
  bool screenGiven = false;  // --screen was on the command line
  bool skipSplash = false;
  std::optional<std::string> storeUrl;  // set: instead of the build's store page
  // The outside services: the configuration file (empty: the user's config folder), and
  // the settings given on the command line, by their names in that file.
  std::string servicesFile;
  nlohmann::json servicesOverrides = nlohmann::json::object();
  // Window only.
  std::string scriptFile;
  std::string screenshotFile;
  std::optional<double> afterSeconds;
};

struct ParseResult {
  enum class Action { Run, Help, Version, Fail } action = Action::Run;
  AppOptions options;
  std::string error;  // Fail: what was wrong, one line
};

// Strict: every option known, every value whole and in range, nothing left over.
ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

// The English name the device reports for a language given as a name or an ISO code
// ("ko", "Korean", "korean" -> "Korean"); nothing when it is neither.
std::optional<std::string> LanguageNameFor(const std::string& nameOrCode);

}  // namespace app
