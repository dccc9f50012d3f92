// Lifetime statistics: the record's arithmetic, its stored text, the statistics panel and
// its reset, and what a new deal or a win does to the record on disk.

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "board/board_manager.h"
#include "game_fixture.h"
#include "scoring/common.h"
#include "scoring/match_statistics.h"
#include "scoring/statistics.h"
#include "settings/custom_toggle.h"
#include "settings/data_manager.h"
#include "ui/ui_manager.h"

namespace {

using json = nlohmann::json;

TEST(CommonTexts, DurationsAndThousands) {
  EXPECT_EQ(Common::GetTimeInfo(0), "00:00:00");
  EXPECT_EQ(Common::GetTimeInfo(3600 + 120 + 5.9f), "01:02:05");
  EXPECT_EQ(Common::GetTimeInfo(25 * 3600), "01:00:00");
  EXPECT_EQ(Common::GetTimeInfo(175), "00:02:55");
  EXPECT_EQ(Common::FormatThousands(0), "");
  EXPECT_EQ(Common::FormatThousands(7), "7");
  EXPECT_EQ(Common::FormatThousands(999), "999");
  EXPECT_EQ(Common::FormatThousands(1234), "1,234");
  EXPECT_EQ(Common::FormatThousands(1234567), "1,234,567");
  EXPECT_EQ(Common::FormatThousands(-12345), "-12,345");
  EXPECT_EQ(Common::FormatThousands(-2147483648LL), "-2,147,483,648");
}

TEST(StatisticsRecord, StoredTextKeepsTheFieldOrderAndReadsLeniently) {
  Statistics s;
  s.winCount = 3;
  s.bestTime = 150;
  EXPECT_EQ(s.ToJson(),
            R"({"winCount":3,"loseCount":0,"totalPlayTime":0.0,"bestTime":150.0,"bestScore":0,)"
            R"("totalScore":0,"bestMove":0,"totalMove":0,"bestStreak":0,"currStreak":0})");
  EXPECT_EQ(Statistics::FromJson(s.ToJson()), s);
  const auto partial = Statistics::FromJson(R"({"loseCount": 2, "extra": true})");
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->loseCount, 2);
  EXPECT_EQ(partial->winCount, 0);
  EXPECT_EQ(Statistics::FromJson(R"({"totalScore": -40})")->totalScore, -40);
  for (const char* bad :
       {"", "{", "[1,2]", "42", R"({"winCount": "3"})", R"({"winCount": 1.5})",
        R"({"loseCount": -1})", R"({"bestTime": -3})", R"({"winCount": 99999999999})"})
    EXPECT_FALSE(Statistics::FromJson(bad)) << bad;
}

// The bests' deals are written only when known; a damaged one is dropped without the record.
TEST(StatisticsRecord, BestDealsAreOptionalAndADamagedOneIsDroppedAlone) {
  Statistics s;
  s.bestScore = 900;
  s.bestScoreDeal = 4294967295u;
  EXPECT_THAT(s.ToJson(), testing::EndsWith(R"("currStreak":0,"bestScoreDeal":4294967295})"));
  EXPECT_EQ(Statistics::FromJson(s.ToJson()), s);
  for (const char* bad : {R"("x")", "-1", "4294967296", "1.5", "null"}) {
    const auto read =
        Statistics::FromJson(std::string(R"({"bestScore": 900, "bestScoreDeal": )") + bad + "}");
    ASSERT_TRUE(read) << bad;
    EXPECT_EQ(read->bestScore, 900) << bad;
    EXPECT_FALSE(read->bestScoreDeal) << bad;
  }
}

class LifetimeStatisticsTest : public GameTest {
 public:
  DataManager& data() { return *DataManager::instance(); }
  json Disk() { return json::parse(PrefsOnDisk()); }
  json Stored(const char* key) { return json::parse(Disk()[key].get<std::string>()); }
  // A win as the game records one: the final score and moves, then the time.
  void Win(float seconds, int score, int moves) {
    stats().setScore(score);
    stats().setMoves(moves);
    data().AddWinGame(seconds);
  }
  std::string Label(const std::string& name) {
    return Node(name)->GetComponent<host::TextLabel>()->text;
  }
  void OpenStats() {
    Tap("StatsButton");
    Wait(0.4);
  }
};

TEST_F(LifetimeStatisticsTest, WinsAndALossBuildTheRecordAndThePanelShowsIt) {
  Win(200, 3000, 120);
  Win(150, 4000, 100);
  Win(400, 1234567, 140);
  data().AddLostGame();
  const Statistics& s = data().Stat1card;
  EXPECT_EQ(s.winCount, 3);
  EXPECT_EQ(s.loseCount, 1);
  EXPECT_EQ(s.bestTime, 150);
  EXPECT_EQ(s.bestMove, 100);
  EXPECT_EQ(s.bestScore, 1234567);
  EXPECT_EQ(s.bestStreak, 3);
  EXPECT_EQ(s.currStreak, 0);
  EXPECT_EQ(Stored("Stat1card"), json::parse(s.ToJson())) << "on disk after every change";
  EXPECT_EQ(Stored("Stat3card")["winCount"], 0);

  OpenStats();
  EXPECT_TRUE(Node("Tab1Card")->GetComponent<CustomToggle>()->isOn);
  EXPECT_EQ(Label("PlayCountText"), "4");
  EXPECT_EQ(Label("WinCountText"), "3");
  EXPECT_EQ(Label("LoseCountText"), "1");
  EXPECT_EQ(Label("WinRateText"), "75%");
  EXPECT_EQ(Label("BestTimeText"), "00:02:30");
  EXPECT_EQ(Label("AverageTimeText"), "00:04:10");
  EXPECT_EQ(Label("BestScoreText"), "1,234,567");
  EXPECT_EQ(Label("AverageScoreText"), "413,855");
  EXPECT_EQ(Label("BestMoveCountText"), "100");
  EXPECT_EQ(Label("AverageMoveCountText"), "120");
  EXPECT_EQ(Label("BestWinningStreakText"), "3");
  EXPECT_EQ(Label("CurrWinningStreakText"), "0");

  Tap("Tab3Card");
  EXPECT_TRUE(Node("Tab3Card")->GetComponent<CustomToggle>()->isOn);
  EXPECT_FALSE(Node("Tab1Card")->GetComponent<CustomToggle>()->isOn);
  EXPECT_EQ(Label("PlayCountText"), "0");
  EXPECT_EQ(Label("WinRateText"), "0%");
  EXPECT_EQ(Label("BestTimeText"), "00:00:00");
}

TEST_F(LifetimeStatisticsTest, OnlyLossesFillTheLabelsByTheFormula) {
  stats().isDraw3 = true;
  data().AddLostGame();
  data().AddLostGame();
  EXPECT_EQ(data().Stat3card.loseCount, 2);
  EXPECT_EQ(data().Stat1card.loseCount, 0) << "a loss in three-card draw changes its record only";
  EXPECT_EQ(Stored("Stat1card")["loseCount"], 0);
  OpenStats();
  EXPECT_TRUE(Node("Tab3Card")->GetComponent<CustomToggle>()->isOn) << "the mode in play is shown";
  EXPECT_EQ(Label("PlayCountText"), "2");
  EXPECT_EQ(Label("WinRateText"), "0%");
  EXPECT_EQ(Label("BestTimeText"), "00:00:00");
  EXPECT_EQ(Label("AverageTimeText"), "00:00:00");
  EXPECT_EQ(Label("BestScoreText"), "0");
  EXPECT_EQ(Label("AverageMoveCountText"), "0");
}

TEST_F(LifetimeStatisticsTest, ResettingTheThreeCardTabZeroesOnlyItsRecord) {
  Win(100, 500, 90);
  stats().isDraw3 = true;
  Win(120, 700, 95);
  OpenStats();
  EXPECT_EQ(Label("WinCountText"), "1");
  Tap("ResetStatsButton");
  Wait(0.4);
  EXPECT_EQ(UIManager::instance->listPanel.size(), 2u);
  EXPECT_EQ(Label("ResetStatsText"), "Erase every result kept for this draw mode?\n(Three cards)");
  Tap("OkButton");
  Wait(0.4);
  EXPECT_EQ(data().Stat3card, Statistics{});
  EXPECT_EQ(data().Stat1card.winCount, 1);
  EXPECT_EQ(Stored("Stat3card")["winCount"], 0);
  EXPECT_EQ(Stored("Stat1card")["winCount"], 1);
  EXPECT_EQ(Label("WinCountText"), "0") << "the panel is refreshed";
  EXPECT_EQ(UIManager::instance->listPanel.size(), 1u) << "back on the statistics";
  EXPECT_FALSE(Node("ResetStatistics")->activeSelf());
}

TEST_F(LifetimeStatisticsTest, ANewGameAfterTheFirstMoveCountsOneLossAndBeforeItNone) {
  StartGame();
  Tap("NewGameButton");
  Wait(kDealTime);
  EXPECT_EQ(data().Stat1card.loseCount, 0) << "no move was made";
  Tap("Stock");
  Wait(0.5);
  Tap("NewGameButton");
  EXPECT_EQ(data().Stat1card.loseCount, 1);
  EXPECT_EQ(Stored("Stat1card")["loseCount"], 1) << "on disk before the next frame";
  Tap("NewGameButton");  // within the reset's wait: the new deal has had no move
  Wait(kDealTime);
  EXPECT_EQ(data().Stat1card.loseCount, 1);
  EXPECT_EQ(Ids("Stock").size(), 24u);
}

// The last King dragged home wins the game; the record is on disk at once
// and the statistics panel of the next run shows it.
TEST_F(LifetimeStatisticsTest, AWinIsOnDiskAtOnceAndShownAfterARestart) {
  StartGame();
  WinWithTheLastTwoCards();
  ASSERT_TRUE(board().isGameWon);
  const json stored = Stored("Stat1card");
  EXPECT_EQ(stored["winCount"], 1);
  EXPECT_EQ(stored["bestScore"], stats().score());
  EXPECT_GT(stored["bestTime"].get<double>(), 0);
  ASSERT_TRUE(board().dealNumber);
  const std::uint32_t deal = *board().dealNumber;
  EXPECT_EQ(stored["bestScoreDeal"], deal);

  RestartEngine();
  OpenStats();
  EXPECT_EQ(Label("WinCountText"), "1");
  EXPECT_EQ(Label("WinRateText"), "100%");
  EXPECT_EQ(Label("BestScoreText"), Common::FormatThousands(stored["bestScore"].get<int>()));
  for (const char* best : {"BestTimeTextDeal", "BestScoreTextDeal", "BestMoveCountTextDeal"})
    EXPECT_EQ(Label(best), "No.\u00A0" + std::to_string(deal)) << best;
}

// Each best remembers the deal that set it; equalling a best does not take it over.
TEST_F(LifetimeStatisticsTest, EachBestKeepsTheDealThatSetIt) {
  const auto WinDeal = [&](std::uint32_t deal, float seconds, int score, int moves) {
    board().dealNumber = deal;
    Win(seconds, score, moves);
  };
  WinDeal(11, 200, 3000, 120);
  WinDeal(22, 150, 2000, 130);
  WinDeal(33, 150, 3000, 100);
  const json stored = Stored("Stat1card");
  EXPECT_EQ(stored["bestTimeDeal"], 22);
  EXPECT_EQ(stored["bestScoreDeal"], 11);
  EXPECT_EQ(stored["bestMoveDeal"], 33);
  OpenStats();
  EXPECT_EQ(Label("BestTimeTextDeal"), "No.\u00A022");
  EXPECT_EQ(Label("BestScoreTextDeal"), "No.\u00A011");
  EXPECT_EQ(Label("BestMoveCountTextDeal"), "No.\u00A033");
  Tap("Tab3Card");
  EXPECT_EQ(Label("BestScoreTextDeal"), "") << "no win in three-card draw, so no deal";
}

TEST_F(LifetimeStatisticsTest, ReplayCountsALossOnlyForAStartedGameThatWasNotWon) {
  StartGame();
  board().Replay();
  Wait(kDealTime);
  EXPECT_EQ(data().Stat1card.loseCount, 0) << "no move was made";
  Tap("Stock");
  Wait(0.5);
  board().Replay();
  EXPECT_EQ(Stored("Stat1card")["loseCount"], 1);
  Wait(kDealTime);
  WinWithTheLastTwoCards();
  ASSERT_TRUE(board().isGameWon);
  Tap("ContinueButton");  // off the result screen, whose pause would hold the reset
  Wait(0.4);
  board().Replay();
  Wait(kDealTime);
  EXPECT_EQ(Stored("Stat1card")["loseCount"], 1) << "a won game is no loss";
  EXPECT_EQ(Stored("Stat1card")["winCount"], 1);
  EXPECT_EQ(Stored("Stat1card")["currStreak"], 1);
}

TEST_F(LifetimeStatisticsTest, ADamagedRecordIsKeptAsideAndStartsFromZero) {
  seedPrefs_ = R"({"Stat1card": "{\"winCount\": 4, oops", "Stat1card.damaged": "older",
                   "Stat3card": "{\"winCount\": 2}"})";
  StartEngine(1);
  EXPECT_EQ(data().Stat1card, Statistics{});
  EXPECT_EQ(data().Stat3card.winCount, 2);
  const json disk = Disk();
  EXPECT_EQ(disk["Stat1card.damaged"], "older") << "an earlier kept copy is never written over";
  EXPECT_EQ(disk["Stat1card.damaged2"], "{\"winCount\": 4, oops");
  EXPECT_EQ(json::parse(disk["Stat1card"].get<std::string>())["winCount"], 0);
}

}  // namespace

namespace {

// A record edited (or grown) to the edge of an int: it reads capped, every sum the game makes
// of it stays defined and within the cap, and nothing shows a number past an int.
TEST_F(LifetimeStatisticsTest, CountsAtTheLimitReadCappedAndNoSumOverflows) {
  seedPrefs_ =
      R"({"Stat1card": "{\"winCount\": 2147483647, \"loseCount\": 2147483647,)"
      R"( \"totalScore\": 2147483647, \"totalMove\": 2147483647, \"bestScore\": -2147483648,)"
      R"( \"currStreak\": 2147483647, \"bestStreak\": 2147483647,)"
      R"( \"totalPlayTime\": 3.0e38, \"bestTime\": 3.0e38}",)"
      R"( "Stat3card": "{\"winCount\": 2147483647, \"loseCount\": 2147483647}"})";
  StartEngine(1);
  const int cap = Statistics::kMaxCount;
  EXPECT_EQ(data().Stat1card.winCount, cap);
  EXPECT_EQ(data().Stat1card.bestScore, -cap);
  EXPECT_EQ(data().Stat1card.totalPlayTime, Statistics::kMaxSeconds);
  Win(100, 5000, 90);
  data().AddLostGame();
  const Statistics& s = data().Stat1card;
  for (int field : {s.winCount, s.loseCount, s.totalScore, s.totalMove, s.bestStreak})
    EXPECT_EQ(field, cap);
  EXPECT_EQ(s.totalPlayTime, Statistics::kMaxSeconds);
  EXPECT_EQ(Stored("Stat1card")["winCount"], cap);
  EXPECT_EQ(data().GetPlayCount(), 2 * cap);
  OpenStats();
  EXPECT_EQ(Label("PlayCountText"), std::to_string(2 * cap));
  EXPECT_EQ(Label("WinRateText"), "50%");
  for (const char* name : {"PlayCountText", "WinCountText", "AverageScoreText", "AverageTimeText"})
    EXPECT_EQ(Label(name).find("214748"), std::string::npos) << name << ": " << Label(name);
}

// An int preference past the range of an int is no value of it, as a text would be: the
// default stands, instead of the low bits (4294967297 would read as 1, three-card draw).
TEST_F(LifetimeStatisticsTest, AnIntPreferenceOutOfRangeIsRefusedNotCut) {
  seedPrefs_ = R"({"Draw3": 4294967297, "SoundEnabled": -4294967296, "BoardType": 2})";
  StartEngine(1);
  EXPECT_EQ(data().Draw3, 0);
  EXPECT_FALSE(stats().isDraw3);
  EXPECT_EQ(data().SoundEnabled, 1);
  EXPECT_EQ(data().BoardType, 2) << "a value in range reads as it is";
}

}  // namespace
