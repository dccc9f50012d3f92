#include "scoring/match_statistics.h"

#include <gtest/gtest.h>

#include <string>

#include "host/engine.h"
#include "host/text_label.h"
#include "host/time.h"
#include "scoring/time_to_string.h"

namespace {

const std::string kInfinity = "\xE2\x88\x9E";

host::EngineConfig TestConfig() {
  host::EngineConfig config;
  config.prefsFolder = testing::TempDir();
  return config;
}

// The HUD of a game scene: the statistics with their three labels, freshly reset as by the
// new-game broadcast.
class MatchStatisticsTest : public testing::Test {
 protected:
  MatchStatisticsTest() : engine(TestConfig()) {
    hud = engine.sceneRoot()->AddChild(host::Node::Create("TopUI"));
    stats = hud->AddComponent<MatchStatistics>();
    stats->timeText = Label("Time");
    stats->movesText = Label("Moves");
    stats->scoreText = Label("Score");
    engine.Step(0.25);
    hud->BroadcastMessage("ResetState");
  }

  host::TextLabel* Label(const char* name) {
    return hud->AddChild(host::Node::Create(name))->AddComponent<host::TextLabel>();
  }
  void Seconds(double seconds, double dt = 0.25) {
    for (double t = 0; t < seconds - 1e-9; t += dt) engine.Step(dt);
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) stats->CallMethod("updateTimer");
  }
  const std::string& TimeLabel() const { return stats->timeText->text; }
  const std::string& ScoreLabel() const { return stats->scoreText->text; }
  const std::string& MovesLabel() const { return stats->movesText->text; }

  host::Engine engine;
  host::Node* hud = nullptr;
  MatchStatistics* stats = nullptr;
};

TEST_F(MatchStatisticsTest, ANewGameShowsZeroesAndTheVegasStake) {
  EXPECT_EQ(MatchStatistics::instance, stats);
  EXPECT_EQ(TimeLabel(), "00:00");
  EXPECT_EQ(MovesLabel(), "0");
  EXPECT_EQ(ScoreLabel(), "0");
  EXPECT_EQ(stats->vegasScore(), -52);
  EXPECT_FALSE(stats->GameStart);

  stats->OnVegasScoreToggleSetting(true);
  EXPECT_TRUE(stats->IsVegasGame());
  EXPECT_EQ(ScoreLabel(), "-52$");
  stats->OnNormalScoreToggleSetting(true);
  EXPECT_EQ(ScoreLabel(), "0");
}

TEST_F(MatchStatisticsTest, ResetClearsAPlayedGameButKeepsTheModes) {
  stats->OnVegasScoreToggleSetting(true);
  stats->OnDraw3ToggleSetting(true);
  stats->CountMove();
  stats->AddScore(15);
  stats->setVegasScore(-47);
  Seconds(3);
  hud->BroadcastMessage("ResetState");
  EXPECT_FALSE(stats->GameStart);
  EXPECT_EQ(stats->score(), 0);
  EXPECT_EQ(stats->moves(), 0);
  EXPECT_EQ(stats->vegasScore(), -52);
  EXPECT_EQ(stats->TotalTime(), 0);
  EXPECT_EQ(TimeLabel(), "00:00");
  EXPECT_EQ(ScoreLabel(), "-52$");
  EXPECT_TRUE(stats->isDraw3);
  Seconds(2);
  EXPECT_EQ(TimeLabel(), "00:00") << "the timer must stay stopped";
}

TEST_F(MatchStatisticsTest, TheFirstMoveStartsTheTimerOnce) {
  stats->CountMove();
  EXPECT_TRUE(stats->GameStart);
  Seconds(0.75);
  EXPECT_EQ(TimeLabel(), "00:00");
  Seconds(0.25);
  EXPECT_EQ(TimeLabel(), "00:01");
  stats->StartTime();  // neither restarts nor resets
  stats->CountMove();
  Seconds(1);
  EXPECT_EQ(TimeLabel(), "00:02");
  EXPECT_EQ(stats->TotalTime(), 2);
  EXPECT_EQ(MovesLabel(), "2");
}

TEST_F(MatchStatisticsTest, TheTimerFollowsTheTimeScale) {
  stats->CountMove();
  Seconds(2);
  host::Time::SetTimeScale(0);  // a popup is open
  Seconds(10);
  EXPECT_EQ(TimeLabel(), "00:02");
  host::Time::SetTimeScale(2);  // autocomplete
  Seconds(2);
  EXPECT_EQ(TimeLabel(), "00:06");
  host::Time::SetTimeScale(1);
}

TEST_F(MatchStatisticsTest, StopTimeClearsScoreAndMovesOnly) {
  stats->OnVegasScoreToggleSetting(true);
  stats->CountMove();
  stats->AddScore(10);
  stats->setVegasScore(-42);
  Seconds(3);
  stats->StopTime();
  EXPECT_FALSE(stats->GameStart);
  EXPECT_EQ(stats->score(), 0);
  EXPECT_EQ(MovesLabel(), "0");
  EXPECT_EQ(TimeLabel(), "00:00");
  EXPECT_EQ(stats->vegasScore(), -42);
  EXPECT_EQ(stats->TotalTime(), 3);
  Seconds(2);
  EXPECT_EQ(TimeLabel(), "00:00");
}

TEST_F(MatchStatisticsTest, TheTimeLabelTurnsToInfinityAfterNinetyNineMinutes) {
  stats->CountMove();
  Ticks(5940);
  EXPECT_EQ(TimeLabel(), "99:00");
  Ticks(1);
  EXPECT_EQ(TimeLabel(), kInfinity);
  Ticks(100);
  EXPECT_EQ(TimeLabel(), kInfinity);
}

TEST(TimeToString, MinutesAndSecondsWithTwoDigits) {
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {{0, "00:00"},   {1, "00:01"},    {59.9f, "00:59"}, {65, "01:05"},
               {600, "10:00"}, {5940, "99:00"}, {6000, "100:00"}};
  for (const Case& c : cases)
    EXPECT_EQ(TimeToString::GetTimeStringMSFormat(c.seconds), c.text) << c.seconds;
}

struct WinCase {
  int seconds, moves, score;
  int timeBonus, moveBonus, finalScore;
};

class MatchStatisticsWinTest : public MatchStatisticsTest,
                               public testing::WithParamInterface<WinCase> {};

TEST_P(MatchStatisticsWinTest, BonusesFollowTimeAndMoves) {
  const WinCase& c = GetParam();
  stats->CountMove();
  stats->setMoves(c.moves);
  stats->setScore(c.score);
  Ticks(c.seconds);
  stats->FinishGame();
  EXPECT_EQ(stats->timeBonus, c.timeBonus);
  EXPECT_EQ(stats->moveBonus, c.moveBonus);
  EXPECT_EQ(stats->baseScore, c.score);
  EXPECT_EQ(stats->score(), c.finalScore);
  EXPECT_EQ(ScoreLabel(), std::to_string(c.finalScore));
  EXPECT_TRUE(stats->GameStart);
  EXPECT_FALSE(stats->IsInvoking()) << "the timer must be stopped";
}

INSTANTIATE_TEST_SUITE_P(Wins, MatchStatisticsWinTest,
                         testing::Values(WinCase{300, 150, 400, 1666, 333, 2399},
                                         WinCase{180, 120, 0, 2777, 416, 3193},
                                         // 500000 / 7 is 71428.57 in single precision
                                         WinCase{7, 52, -15, 71428, 961, 72374}));

TEST_F(MatchStatisticsTest, AWinStopsTheClock) {
  stats->CountMove();
  Seconds(5);
  stats->setMoves(100);
  stats->FinishGame();
  Seconds(3);
  EXPECT_EQ(stats->TotalTime(), 5);
  EXPECT_EQ(TimeLabel(), "00:05");
  EXPECT_EQ(stats->timeBonus, 100000);
  EXPECT_EQ(stats->moveBonus, 500);
}

TEST_F(MatchStatisticsTest, AVegasWinKeepsTheDollarLabel) {
  stats->OnVegasScoreToggleSetting(true);
  stats->CountMove();
  stats->setMoves(150);
  stats->setScore(400);
  stats->setVegasScore(13);
  Ticks(300);
  stats->FinishGame();
  EXPECT_EQ(ScoreLabel(), "13$");
  EXPECT_EQ(stats->vegasScore(), 13);
  EXPECT_EQ(stats->score(), 2399);
}

TEST_F(MatchStatisticsTest, AWinWithoutTimeOrMovesGetsNoBonus) {
  stats->setScore(50);
  stats->FinishGame();
  EXPECT_EQ(stats->timeBonus, 0);
  EXPECT_EQ(stats->moveBonus, 0);
  EXPECT_EQ(stats->score(), 50);
}

TEST_F(MatchStatisticsTest, ScoringToggleOffChangesNothing) {
  stats->setScore(245);
  stats->OnVegasScoreToggleSetting(false);
  EXPECT_EQ(stats->scoreType, ScoreType::normal);
  EXPECT_EQ(ScoreLabel(), "245");
  stats->OnVegasScoreToggleSetting(true);
  stats->OnNormalScoreToggleSetting(false);
  EXPECT_EQ(stats->scoreType, ScoreType::vegas);
  EXPECT_EQ(ScoreLabel(), "-52$");
}

TEST_F(MatchStatisticsTest, ScoreLabelPerScoringMode) {
  stats->setScore(-15);
  EXPECT_EQ(ScoreLabel(), "-15");
  stats->scoreType = ScoreType::none;
  stats->RefreshPointsText();
  EXPECT_EQ(ScoreLabel(), "");
  stats->_score += 5;  // a rule adding directly, then refreshing
  stats->scoreType = ScoreType::normal;
  stats->RefreshPointsText();
  EXPECT_EQ(ScoreLabel(), "-10");
}

}  // namespace
