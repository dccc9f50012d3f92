// The headless driver through the real binary: the scenes, the clock, the state line and
// the handling of commands that cannot be carried out.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "upturn_process.h"

namespace driver_test {
namespace {

TEST(HeadlessDriver, SplashLoadsTheGameAfterThreeSeconds) {
  auto r = RunHeadless("state\nwait 2.9\nstate\nwait 0.2\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto states = r.States();
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[0]["scene"], "Splash");
  EXPECT_EQ(states[1]["scene"], "Splash");
  EXPECT_EQ(states[2]["scene"], "Game");
}

TEST(HeadlessDriver, SplashWaitsScaledTimeInsteadOfFrames) {
  // At 4 frames a second three seconds are 12 frames, not 180.
  auto r = RunHeadless("dt 0.25\nframes 11\nstate\nframes 3\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto states = r.States();
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0]["scene"], "Splash");
  EXPECT_EQ(states[1]["scene"], "Game");
}

TEST(HeadlessDriver, SkipSplashStartsInTheGame) {
  auto r = RunHeadless("state\n", {"--skip-splash"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.States().size(), 1u);
  EXPECT_EQ(r.States()[0]["scene"], "Game");
  EXPECT_EQ(r.States()[0]["frame"], 0);
}

TEST(HeadlessDriver, StateHasTheEngineKeysInOrder) {
  auto r = RunHeadless("frames 2\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto states = r.States();
  ASSERT_EQ(states.size(), 1u);
  const auto& s = states[0];
  std::vector<std::string> keys;
  for (auto& [key, value] : s.items()) keys.push_back(key);
  // Game keys, when their part is built, sit between "scene" and "labels"; the events
  // follow the engine's keys (the statistics records, once loaded, come last).
  ASSERT_GE(keys.size(), 9u);
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 4),
            (std::vector<std::string>{"frame", "realTime", "timeScale", "scene"}));
  EXPECT_EQ(std::vector<std::string>(keys.end() - 6, keys.end()),
            (std::vector<std::string>{"labels", "prefs", "log", "sounds", "urls", "events"}));
  EXPECT_TRUE(s["frame"].is_number_integer());
  EXPECT_EQ(s["frame"], 2);
  EXPECT_TRUE(s["realTime"].is_number());
  EXPECT_DOUBLE_EQ(s["timeScale"].get<double>(), 1.0);
  EXPECT_TRUE(s["labels"].is_object());
  EXPECT_EQ(s["labels"]["Logo"], "Upturn") << "the splash title is an active label";
  EXPECT_TRUE(s["prefs"].is_object());
  EXPECT_TRUE(s["log"].is_array());
  EXPECT_TRUE(s["sounds"].is_array());
  EXPECT_EQ(s["events"], nlohmann::ordered_json::array()) << "no analytics event at start-up";
}

struct ClockCase {
  std::string name;
  std::string script;
  int frames;
  double realTime;
  friend void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }
};

class Clock : public testing::TestWithParam<ClockCase> {};

TEST_P(Clock, AdvancesExactly) {
  auto r = RunHeadless(GetParam().script + "state\n", {"--skip-splash"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.States().size(), 1u);
  EXPECT_EQ(r.States()[0]["frame"], GetParam().frames);
  EXPECT_DOUBLE_EQ(r.States()[0]["realTime"].get<double>(), GetParam().realTime);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Clock,
    testing::Values(ClockCase{"NoCommand", "", 0, 0},
                    ClockCase{"ZeroFramesAndZeroWait", "frames 0\nwait 0\n", 0, 0},
                    ClockCase{"SixtyFrames", "frames 60\n", 60, 1.0},
                    ClockCase{"HalfSecondWait", "wait 0.5\n", 30, 0.5},
                    ClockCase{"ThreeSecondWait", "wait 3\n", 180, 3.0},
                    ClockCase{"FramesOfSetLength", "dt 0.0625\nframes 16\n", 16, 1.0},
                    ClockCase{"WaitOnFramesOfSetLength", "dt 0.0625\nwait 1\n", 16, 1.0},
                    // A wait that does not fall on a frame ends on the next one.
                    ClockCase{"WaitBetweenFrames", "dt 0.1\nwait 0.25\n", 3, 0.3},
                    ClockCase{"FrameLengthChangedMidway", "frames 6\ndt 0.5\nwait 1\nframes 1\n", 9,
                              1.6}),
    CaseName());

struct BadCommand {
  std::string name;
  std::string line;
  std::string reason;  // a part of the error text
  friend void PrintTo(const BadCommand& c, std::ostream* os) { *os << c.name; }
};

class BadCommands : public testing::TestWithParam<BadCommand> {};

TEST_P(BadCommands, ReportTheLineAndCarryOn) {
  auto r =
      RunHeadless("# a comment\n\n" + GetParam().line + "\nframes 2\nstate\n", {"--skip-splash"});
  EXPECT_EQ(r.status, 1);
  auto errors = r.Errors();
  ASSERT_EQ(errors.size(), 1u) << r.out;
  EXPECT_EQ(errors[0].rfind("line 3: ", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find(GetParam().reason), std::string::npos) << errors[0];
  ASSERT_EQ(r.States().size(), 1u) << "the run goes on after the error";
  EXPECT_EQ(r.States()[0]["frame"], 2) << "a failed command runs no frames";
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadCommands,
    testing::Values(
        BadCommand{"UnknownWord", "jump 3", "unknown command 'jump'"},
        BadCommand{"FramesWithoutCount", "frames", "frames needs"},
        BadCommand{"FramesNotANumber", "frames abc", "'abc'"},
        BadCommand{"FramesNegative", "frames -1", "'-1'"},
        BadCommand{"FramesFraction", "frames 1.5", "'1.5'"},
        BadCommand{"FramesTwoCounts", "frames 2 3", "too many arguments"},
        BadCommand{"WaitNotANumber", "wait soon", "'soon'"},
        BadCommand{"WaitExponent", "wait 1e2", "'1e2'"},
        BadCommand{"FrameTimeZero", "dt 0", "longer than 0"},
        BadCommand{"FrameTimeTooLong", "dt 5", "'5'"},
        BadCommand{"TapWithoutName", "tap", "tap needs"},
        BadCommand{"TapUnknownNode", "tap NoSuchNode", "no active node named 'NoSuchNode'"},
        BadCommand{"DragWithoutTarget", "drag Canvas", "drag needs"},
        BadCommand{"DragUnknownTarget", "drag Canvas Nowhere", "no active node named 'Nowhere'"},
        BadCommand{"PressWithoutY", "press 10", "press needs"},
        BadCommand{"MoveBadCoordinate", "move 10 down", "'down'"},
        BadCommand{"UnknownKey", "key home", "'home'"},
        BadCommand{"StateWithArgument", "state now", "too many arguments"},
        BadCommand{"NotUtf8", "\xff\xfe", "unknown command"}),
    CaseName());

// However small the frame time, no command runs more than 10 000 000 frames: a wait that
// would need more (86 billion frames here, or one whose clock can no longer advance by so
// small a step) is an error line at once, and the run goes on.
TEST(HeadlessDriver, AWaitThatWouldRunPastTheFrameBoundIsAnErrorAndRunsNothing) {
  struct Case {
    std::string script;
    int errorLine;
    int framesAfter;
  };
  for (const Case& c : {Case{"dt 0.000001\nwait 86400\n", 2, 0},
                        Case{"dt 1\nframes 1000\ndt 0.000000000001\nwait 0.001\n", 4, 1000}}) {
    SCOPED_TRACE(c.script);
    auto r = RunHeadless(c.script + "frames 1\nstate\n", {"--skip-splash"});
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(r.Errors().size(), 1u) << r.out;
    EXPECT_EQ(r.Errors()[0], "line " + std::to_string(c.errorLine) + ": wait " +
                                 (c.errorLine == 2 ? "86400" : "0.001") +
                                 " would run more than 10000000 frames at this frame time");
    ASSERT_EQ(r.States().size(), 1u);
    EXPECT_EQ(r.States()[0]["frame"], c.framesAfter + 1);
  }
}

TEST(HeadlessDriver, AnErrorLineKeepsANulByteOfTheLineEscaped) {
  auto r = RunHeadless(std::string("tap a\0b\n", 8));
  const std::string nul(1, '\0');
  EXPECT_EQ(r.Errors(), std::vector<std::string>{"line 1: no active node named 'a" + nul + "b'"});
  EXPECT_NE(r.out.find("a\\u0000b"), std::string::npos) << r.out;
}

TEST(HeadlessDriver, EveryErrorIsCountedAndTheStatusIsOneAtTheEnd) {
  auto r = RunHeadless("bogus\nframes x\nframes 1\nstate\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.Errors(), (std::vector<std::string>{"line 1: unknown command 'bogus'",
                                                  "line 2: 'x' is not a whole number of frames"}));
  ASSERT_EQ(r.States().size(), 1u);
}

TEST(HeadlessDriver, CommentsBlankLinesAndWindowsLineEndsAreIgnored) {
  auto r = RunHeadless("# frames 100\n\n   \n  # indented comment\r\nframes 3\r\nstate\r\n");
  EXPECT_EQ(r.status, 0) << r.out;
  ASSERT_EQ(r.Lines().size(), 1u);
  EXPECT_EQ(r.States()[0]["frame"], 3);
}

// A full disk or a closed pipe: whoever reads the state lines would miss them, so the run
// fails and says why where it can still be read.
TEST(HeadlessDriver, AnOutputThatCannotBeWrittenFailsTheRunWithAnErrorLine) {
  TempFolder prefs;
  auto r =
      RunUpturn({"--headless", "--skip-splash", "--prefs", prefs.path()}, "state\nstate\n", [] {
        const int full = open("/dev/full", O_WRONLY);
        if (full >= 0) dup2(full, 1);
      });
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("upturn: the output cannot be written (No space left on device)"),
            std::string::npos)
      << r.err;
}

TEST(HeadlessDriver, QuitEndsTheRun) {
  auto r = RunHeadless("frames 1\nquit\nstate\nbogus\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
}

TEST(HeadlessDriver, InputCommandsRunTheirFrames) {
  // press, move, release, key, pause and resume one frame each; tap two; drag ten.
  auto r = RunHeadless(
      "press 10 10\nmove 20 -5\nrelease 20.5 30\nkey back\npause\nresume\nstate\n"
      "tap Canvas\nstate\ndrag Canvas Canvas\nstate\n",
      {"--skip-splash"});
  ASSERT_EQ(r.status, 0) << r.out;
  ASSERT_EQ(r.States().size(), 3u);
  EXPECT_EQ(r.States()[0]["frame"], 6);
  EXPECT_EQ(r.States()[1]["frame"], 8);
  EXPECT_EQ(r.States()[2]["frame"], 18);
}

}  // namespace
}  // namespace driver_test
