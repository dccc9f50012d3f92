// The command line of the real binary: help, version, and strict rejection of bad options.

#include <gtest/gtest.h>

#include "upturn_process.h"

namespace driver_test {
namespace {

TEST(CommandLine, HelpPrintsUsageToStdout) {
  auto r = RunUpturn({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("usage: upturn"), std::string::npos);
  EXPECT_NE(r.out.find("--headless"), std::string::npos);
  EXPECT_EQ(r.err, "");
}

TEST(CommandLine, VersionPrintsTheBuildVersion) {
  auto r = RunUpturn({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string("upturn ") + UPTURN_VERSION + "\n");
}

struct BadOption {
  std::string name;
  std::vector<std::string> args;
  std::string mentioned;  // the stderr message must name this
  friend void PrintTo(const BadOption& c, std::ostream* os) { *os << c.name; }
};

class BadOptions : public testing::TestWithParam<BadOption> {};

TEST_P(BadOptions, FailWithAMessageAndStatus2) {
  auto r = RunUpturn(GetParam().args, "state\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "") << "nothing may run after a bad option";
  EXPECT_NE(r.err.find(GetParam().mentioned), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--help"), std::string::npos) << "a usage hint: " << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadOptions,
    testing::Values(
        BadOption{"UnknownOption", {"--headless", "--frobnicate"}, "--frobnicate"},
        BadOption{"StrayArgument", {"--headless", "extra"}, "extra"},
        BadOption{"SeedWithoutValue", {"--headless", "--seed"}, "--seed"},
        BadOption{"SeedNotANumber", {"--headless", "--seed", "abc"}, "abc"},
        BadOption{"SeedNegative", {"--headless", "--seed", "-1"}, "-1"},
        BadOption{"SeedTrailingLetters", {"--headless", "--seed", "12x"}, "12x"},
        BadOption{"SeedTooLarge", {"--headless", "--seed", "4294967296"}, "4294967296"},
        BadOption{"ScreenWithoutDpi", {"--headless", "--screen", "1080x1920"}, "1080x1920"},
        BadOption{"ScreenZeroWidth", {"--headless", "--screen", "0x1920@480"}, "0x1920@480"},
        BadOption{"ScreenEmptyDpi", {"--headless", "--screen", "1080x1920@"}, "--screen"},
        BadOption{"ScreenWithSpace", {"--headless", "--screen", "1080 x1920@480"}, "--screen"},
        BadOption{"UnknownPlatform", {"--headless", "--platform", "windows"}, "windows"},
        BadOption{"UnknownLanguage", {"--headless", "--lang", "xx"}, "xx"},
        BadOption{"PrefsWithoutFolder", {"--headless", "--prefs"}, "--prefs"},
        BadOption{"AfterNegative", {"--after", "-1"}, "-1"},
        BadOption{"AfterExponent", {"--after", "1e3"}, "1e3"},
        BadOption{"FlagWithValue", {"--headless=yes"}, "--headless"},
        BadOption{"SeedEqualsEmpty", {"--headless", "--seed="}, "--seed"},
        BadOption{"SeedEqualsNotANumber", {"--headless", "--seed=abc"}, "abc"},
        BadOption{"UnknownOptionWithValue", {"--headless", "--frob=1"}, "--frob"},
        BadOption{
            "ScreenshotWhenHeadless", {"--headless", "--screenshot", "shot.png"}, "--screenshot"}),
    CaseName());

TEST(CommandLine, EveryGoodOptionIsAccepted) {
  TempFolder prefs;
  auto r = RunUpturn({"--headless", "--prefs", prefs.path(), "--seed", "4294967295", "--lang", "ko",
                      "--platform", "android", "--screen", "720x1280@320.5", "--skip-splash"},
                     "state\n");
  EXPECT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.States().size(), 1u);
  EXPECT_EQ(r.States()[0]["scene"], "Game");
}

}  // namespace
}  // namespace driver_test

#include "app/app_options.h"

namespace driver_test {
namespace {

TEST(CommandLine, LanguagesAreNamesOrIsoCodes) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"ko", "Korean"},  {"Korean", "Korean"}, {"korean", "Korean"},
      {"nl", "Dutch"},   {"kr", "Korean"},     {"jp", "Japanese"},
      {"EN", "English"}, {"xx", std::nullopt}, {"", std::nullopt}};
  for (const auto& [given, expected] : cases)
    EXPECT_EQ(app::LanguageNameFor(given), expected) << given;
}

}  // namespace
}  // namespace driver_test

namespace driver_test {
namespace {

TEST(CommandLine, ValuesAfterAnEqualsSignMeanTheSame) {
  auto spaced = app::ParseCommandLine({"--headless", "--seed", "7", "--prefs", "/tmp/p", "--lang",
                                       "ko", "--platform", "ios", "--screen", "720x1280@320"});
  auto joined = app::ParseCommandLine({"--headless", "--seed=7", "--prefs=/tmp/p", "--lang=ko",
                                       "--platform=ios", "--screen=720x1280@320"});
  ASSERT_EQ(spaced.action, app::ParseResult::Action::Run) << spaced.error;
  ASSERT_EQ(joined.action, app::ParseResult::Action::Run) << joined.error;
  for (const app::AppOptions* o : {&spaced.options, &joined.options}) {
    EXPECT_EQ(o->seed, std::optional<uint32_t>(7));
    EXPECT_EQ(o->prefsFolder, "/tmp/p");
    EXPECT_EQ(o->language, std::optional<std::string>("Korean"));
    EXPECT_EQ(o->platform, host::Platform::IPhone);
    EXPECT_EQ(o->screen.width, 720);
    EXPECT_EQ(o->screen.height, 1280);
  }
  // Only the first '=' splits: the rest belongs to the value.
  auto path = app::ParseCommandLine({"--prefs=/tmp/a=b"});
  EXPECT_EQ(path.options.prefsFolder, "/tmp/a=b");
}

}  // namespace
}  // namespace driver_test

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace driver_test {
namespace {

std::set<std::string> OptionNames(const std::string& text) {
  static const std::regex kOption("--[a-z][a-z-]*");
  std::set<std::string> names;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kOption);
       it != std::sregex_iterator(); ++it)
    names.insert(it->str());
  return names;
}

// The manual page's OPTIONS section, with its escaped hyphens as plain ones.
std::string ManualOptionsSection() {
  std::ifstream in(std::string(UPTURN_SOURCE_DIR) + "/docs/upturn.6");
  std::stringstream whole;
  whole << in.rdbuf();
  std::string text = std::regex_replace(whole.str(), std::regex(R"(\\-)"), "-");
  const size_t from = text.find(".SH OPTIONS");
  const size_t to = text.find(".SH", from + 1);
  return from == std::string::npos ? "" : text.substr(from, to - from);
}

TEST(CommandLine, TheManualPageListsEveryOptionOfTheHelpAndNoOther) {
  const std::set<std::string> help = OptionNames(app::UsageText());
  const std::set<std::string> manual = OptionNames(ManualOptionsSection());
  ASSERT_GT(help.size(), 10u);
  for (const std::string& option : help)
    EXPECT_TRUE(manual.count(option)) << option << " is in --help but not in upturn.6";
  for (const std::string& option : manual)
    EXPECT_TRUE(help.count(option)) << option << " is in upturn.6 but not in --help";
}

}  // namespace
}  // namespace driver_test
