#include "app/app_options.h"

#include <array>
#include <cctype>
#include <functional>
#include <map>
#include <utility>

#include "app/number_parse.h"
#include "services/services_config.h"

namespace app {

namespace {

constexpr int kMaxScreenSide = 16384;
constexpr double kMaxDpi = 10000;
constexpr double kMaxAfterSeconds = 86400;

struct Iso {
  const char* code;
  const char* name;
};
// The codes a tester is likely to reach for, plus the game's own "jp" and "kr".
constexpr std::array kLanguages = {
    Iso{"en", "English"},  Iso{"fr", "French"},     Iso{"de", "German"},    Iso{"es", "Spanish"},
    Iso{"tr", "Turkish"},  Iso{"id", "Indonesian"}, Iso{"it", "Italian"},   Iso{"ja", "Japanese"},
    Iso{"jp", "Japanese"}, Iso{"ko", "Korean"},     Iso{"kr", "Korean"},    Iso{"pt", "Portuguese"},
    Iso{"ru", "Russian"},  Iso{"nl", "Dutch"},      Iso{"pl", "Polish"},    Iso{"sv", "Swedish"},
    Iso{"zh", "Chinese"},  Iso{"ar", "Arabic"},     Iso{"hi", "Hindi"},     Iso{"vi", "Vietnamese"},
    Iso{"th", "Thai"},     Iso{"uk", "Ukrainian"},  Iso{"cs", "Czech"},     Iso{"el", "Greek"},
    Iso{"da", "Danish"},   Iso{"fi", "Finnish"},    Iso{"no", "Norwegian"}, Iso{"hu", "Hungarian"},
    Iso{"ro", "Romanian"}, Iso{"he", "Hebrew"},
};

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::optional<host::Platform> PlatformFor(const std::string& name) {
  static const std::map<std::string, host::Platform> kPlatforms = {
      {"android", host::Platform::Android},
      {"ios", host::Platform::IPhone},
      {"editor", host::Platform::Editor},
      {"desktop", host::Platform::Desktop},
  };
  auto it = kPlatforms.find(name);
  if (it == kPlatforms.end()) return std::nullopt;
  return it->second;
}

// WxH@DPI, e.g. 1080x1920@480.
std::optional<ScreenMetrics> ScreenFor(const std::string& text) {
  auto x = text.find('x');
  auto at = text.find('@');
  if (x == std::string::npos || at == std::string::npos || at < x) return std::nullopt;
  auto w = ParseWhole(std::string_view(text).substr(0, x), 1, kMaxScreenSide);
  auto h = ParseWhole(std::string_view(text).substr(x + 1, at - x - 1), 1, kMaxScreenSide);
  auto dpi = ParseDecimal(std::string_view(text).substr(at + 1), 1, kMaxDpi);
  if (!w || !h || !dpi) return std::nullopt;
  return ScreenMetrics{static_cast<int>(*w), static_cast<int>(*h), static_cast<float>(*dpi)};
}

struct OptionRule {
  bool takesValue;
  const char* valueHint;  // what a bad value should have been
  // Stores the value; false when it is malformed.
  std::function<bool(AppOptions&, const std::string&)> apply;
};

// An option that sets one setting of the services configuration, checked as the file's
// settings are. `value` turns the option's text into the setting's JSON value.
OptionRule ServicesSetting(const char* key, const char* valueHint, bool takesValue,
                           std::function<std::optional<nlohmann::json>(const std::string&)> value) {
  return {takesValue, valueHint, [key, value](AppOptions& o, const std::string& v) {
            const std::optional<nlohmann::json> setting = value(v);
            ServicesConfig scratch;
            if (!setting || ApplyServicesSetting(key, *setting, scratch)) return false;
            o.servicesOverrides[key] = *setting;
            return true;
          }};
}

OptionRule ServicesText(const char* key, const char* valueHint) {
  return ServicesSetting(key, valueHint, true,
                         [](const std::string& v) { return nlohmann::json(v); });
}

OptionRule ServicesFlag(const char* key) {
  return ServicesSetting(key, "", false, [](const std::string&) { return nlohmann::json(true); });
}

OptionRule ServicesCount(const char* key, const char* valueHint) {
  return ServicesSetting(key, valueHint, true,
                         [](const std::string& v) -> std::optional<nlohmann::json> {
                           auto n = ParseWhole(v, 0, INT32_MAX);
                           if (!n) return std::nullopt;
                           return nlohmann::json(*n);
                         });
}

const std::map<std::string, OptionRule>& Options() {
  static const std::map<std::string, OptionRule> kOptions = {
      {"--headless",
       {false, "",
        [](AppOptions& o, const std::string&) {
          o.headless = true;
          return true;
        }}},
      {"--skip-splash",
       {false, "",
        [](AppOptions& o, const std::string&) {
          o.skipSplash = true;
          return true;
        }}},
      {"--prefs",
       {true, "a folder",
        [](AppOptions& o, const std::string& v) {
          o.prefsFolder = v;
          return !v.empty();
        }}},
      {"--seed",
       {true, "a whole number from 0 to 4294967295",
        [](AppOptions& o, const std::string& v) {
          auto n = ParseWhole(v, 0, UINT32_MAX);
          if (n) o.seed = static_cast<uint32_t>(*n);
          return n.has_value();
        }}},
      {"--deal",
       {true, "a deal number from 0 to 4294967295",
        [](AppOptions& o, const std::string& v) {
          auto n = ParseWhole(v, 0, UINT32_MAX);
          if (n) o.deal = static_cast<uint32_t>(*n);
          return n.has_value();
        }}},
      {"--lang",
       {true, "a language name or ISO code such as Korean, ko or nl",
        [](AppOptions& o, const std::string& v) {
          o.language = LanguageNameFor(v);
          return o.language.has_value();
        }}},
      {"--platform",
       {true, "android, ios, editor or desktop",
        [](AppOptions& o, const std::string& v) {
          auto p = PlatformFor(v);
          if (p) o.platform = *p;
          return p.has_value();
        }}},
      {"--screen",
       {true, "WIDTHxHEIGHT@DPI such as 1080x1920@480",
        [](AppOptions& o, const std::string& v) {
          auto s = ScreenFor(v);
          if (s) o.screen = *s;
          o.screenGiven = s.has_value();
          return s.has_value();
        }}},
      {"--store-url",
       {true, "an http or https address",
        [](AppOptions& o, const std::string& v) {
          o.storeUrl = v;
          return host::IsWebAddress(v);
        }}},
      {"--script",
       {true, "a file",
        [](AppOptions& o, const std::string& v) {
          o.scriptFile = v;
          return !v.empty();
        }}},
      {"--screenshot",
       {true, "a file",
        [](AppOptions& o, const std::string& v) {
          o.screenshotFile = v;
          return !v.empty();
        }}},
      {"--services",
       {true, "a file",
        [](AppOptions& o, const std::string& v) {
          o.servicesFile = v;
          return !v.empty();
        }}},
      {"--ads", ServicesText("ads", "none or simulated")},
      {"--sign-in", ServicesText("signIn", "none or simulated")},
      {"--analytics", ServicesText("analytics", "none or file")},
      {"--banner-id", ServicesText("bannerId", "an ad unit id")},
      {"--interstitial-id", ServicesText("interstitialId", "an ad unit id")},
      {"--test-device-id", ServicesText("testDeviceId", "a device id")},
      {"--debug-mode", ServicesFlag("debugMode")},
      {"--max-ad-play-count", ServicesCount("maxAdPlayCount", "a whole number from 1 to 1000")},
      {"--simulated-ads", ServicesText("simulatedAds", "succeed, fail or pending")},
      {"--simulated-sign-in", ServicesText("simulatedSignIn", "succeed, fail or pending")},
      {"--after",
       {true, "a number of seconds such as 2 or 0.5",
        [](AppOptions& o, const std::string& v) {
          o.afterSeconds = ParseDecimal(v, 0, kMaxAfterSeconds);
          return o.afterSeconds.has_value();
        }}},
  };
  return kOptions;
}

ParseResult Fail(std::string message) {
  ParseResult r;
  r.action = ParseResult::Action::Fail;
  r.error = std::move(message);
  return r;
}

}  // namespace

std::optional<std::string> LanguageNameFor(const std::string& nameOrCode) {
  std::string lower = Lower(nameOrCode);
  for (const Iso& l : kLanguages)
    if (lower == l.code || lower == Lower(l.name)) return std::string(l.name);
  return std::nullopt;
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  for (size_t i = 0; i < args.size(); ++i) {
    // GNU forms: "--seed=7" as well as "--seed 7".
    const auto equals = args[i].find('=');
    const bool inlineValue = args[i].starts_with("--") && equals != std::string::npos;
    const std::string arg = inlineValue ? args[i].substr(0, equals) : args[i];
    if (arg == "--help" || arg == "-h") return ParseResult{ParseResult::Action::Help, {}, ""};
    if (arg == "--version") return ParseResult{ParseResult::Action::Version, {}, ""};
    auto it = Options().find(arg);
    if (it == Options().end()) return Fail("unknown option '" + arg + "'");
    const OptionRule& rule = it->second;
    std::string value;
    if (!rule.takesValue && inlineValue) return Fail(arg + " takes no value");
    if (inlineValue) {
      value = args[i].substr(equals + 1);
    } else if (rule.takesValue) {
      if (i + 1 >= args.size()) return Fail(arg + " needs " + rule.valueHint);
      value = args[++i];
    }
    if (!rule.apply(result.options, value))
      return Fail("bad value '" + value + "' for " + arg + ": expected " + rule.valueHint);
  }
  const AppOptions& o = result.options;
  if (o.headless && (!o.scriptFile.empty() || !o.screenshotFile.empty() || o.afterSeconds))
    return Fail("--script, --screenshot and --after are for the window; --headless reads stdin");
  return result;
}

std::string UsageText() {
  return "usage: upturn [options]            play in a window\n"
         "       upturn --headless [options]  run without a window, commands on stdin\n"
         "\n"
         "options:\n"
         "  --prefs DIR          folder of the preference store (default: the user's data "
         "folder)\n"
         "  --seed N             fixed random seed (0 to 4294967295): reproducible deals\n"
         "  --deal N             the first game deals deal number N (0 to 4294967295)\n"
         "  --lang CODE          system language on a first start (Korean, ko, nl, ...)\n"
         "  --platform NAME      android, ios, editor or desktop (default desktop)\n"
         "  --screen WxH@DPI     the screen the device reports (default 1080x1920@480)\n"
         "  --skip-splash        start in the game scene\n"
         "  --store-url URL      store page the rate prompt opens (default: the build's, if any)\n"
         "  --services FILE      services configuration (default: "
         "$XDG_CONFIG_HOME/upturn/services.json)\n"
         "  --ads NAME           advertising: none (default) or simulated\n"
         "  --sign-in NAME       game services sign-in: none (default) or simulated\n"
         "  --analytics NAME     analytics events: none (default) or file\n"
         "  --banner-id ID       banner ad unit (empty: no banner)\n"
         "  --interstitial-id ID interstitial ad unit (empty: no interstitial)\n"
         "  --test-device-id ID  test device of ad requests in debug mode\n"
         "  --debug-mode         test devices in ad requests, and the debug log\n"
         "  --max-ad-play-count N  games between two interstitials (default 3)\n"
         "  --simulated-ads HOW  simulated ad loads: succeed (default), fail or pending\n"
         "  --simulated-sign-in HOW  simulated sign-in: succeed (default), fail or pending\n"
         "  --script FILE        window: run driver commands from FILE on real frames\n"
         "  --screenshot FILE    window: save a picture of the window\n"
         "  --after S            window: with --screenshot, take it after S seconds\n"
         "  --help               this text\n"
         "  --version            the version\n"
         "\n"
         "A value may also follow an equals sign: --seed=7.\n"
         "Driver commands are described in docs/HEADLESS.md and in upturn(6).\n";
}

}  // namespace app
