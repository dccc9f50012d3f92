// The desktop's keys through the driver's `key` command, the same input path as the
// window's keyboard: each acts as its control's click, and only when that click could.

#include <string>

#include "upturn_process.h"

namespace {

using driver_test::RunHeadless;
using json = nlohmann::ordered_json;

const std::string kDealt = "tap PlayButton\nwait 2.5\n";

TEST(KeyboardShortcuts, CtrlZUndoesAndPlainZDoesNothing) {
  const auto r = RunHeadless(kDealt +
                                 "tap Stock\nwait 1.1\nstate\n"
                                 "key z\nwait 0.5\nstate\n"
                                 "key ctrl+z\nwait 0.5\nstate\n",
                             {"--skip-splash", "--seed", "7"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto states = r.States();
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[0]["undo"], 1);
  EXPECT_EQ(states[1]["undo"], 1) << "Z without Control is no shortcut";
  EXPECT_EQ(states[1]["moves"], 1);
  EXPECT_EQ(states[2]["undo"], 0);
  EXPECT_EQ(states[2]["piles"]["Waste"], json::array());
}

TEST(KeyboardShortcuts, HShowsAHintButNotWhileTheStartPanelCoversTheButton) {
  const auto r = RunHeadless("key h\nframes 2\nstate\n" + kDealt + "key h\nframes 2\nstate\n",
                             {"--skip-splash", "--seed", "7"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto states = r.States();
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0]["hintMode"], false) << "the start panel lies over the hint button";
  EXPECT_EQ(states[1]["hintMode"], true);
}

// F11 is the settings' toggle: the stored preference follows it, with the settings shut and
// open, and the next start keeps it.
TEST(KeyboardShortcuts, F11ChangesTheFullscreenPreferenceAsTheSettingsToggleDoes) {
  driver_test::TempFolder prefs;
  const auto r = RunHeadless(
      "key f11\nframes 1\nstate\ntap SettingsButton\nwait 0.5\n"
      "key f11\nframes 1\nstate\nkey f11\nframes 1\nstate\n",
      {"--skip-splash"}, prefs.path());
  ASSERT_EQ(r.status, 0) << r.err;
  const auto states = r.States();
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[0]["prefs"]["Fullscreen"], 1);
  EXPECT_EQ(states[1]["prefs"]["Fullscreen"], 0);
  EXPECT_EQ(states[1]["panels"], json::array({"SettingPanel"}));
  EXPECT_EQ(states[2]["prefs"]["Fullscreen"], 1);
  const auto again = RunHeadless("state\n", {"--skip-splash"}, prefs.path());
  EXPECT_EQ(again.States().at(0)["prefs"]["Fullscreen"], 1);
}

TEST(KeyboardShortcuts, UnknownKeyNamesAreErrorsThatNameTheLine) {
  const auto r = RunHeadless("key ctrl+q\nkey hyper+h\nstate\n", {"--skip-splash"});
  EXPECT_EQ(r.status, 1);
  const auto errors = r.Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("line 1"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("line 2"), std::string::npos) << errors[1];
  EXPECT_EQ(r.States().size(), 1u) << "the driver goes on after a bad key";
}

}  // namespace
