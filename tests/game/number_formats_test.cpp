// How each language writes the numbers of the statistics and the deal marks, against the
// conventions its players read: digit groups, the deal's number, and the texts the design
// keeps alike in every language (the win rate, the times, the Vegas dollars).

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "board/board_manager.h"
#include "game_fixture.h"
#include "host/text_label.h"
#include "scoring/match_statistics.h"
#include "settings/number_format.h"

namespace {

struct LocaleCase {
  const char* code;
  const char* fourDigits;   // 7456
  const char* fiveDigits;   // 12345
  const char* sevenDigits;  // -1234567
  const char* dealMark;     // the deal of a best, 5
  const char* thisDeal;     // the statistics panel's line for the deal in play, {0}
};

void PrintTo(const LocaleCase& c, std::ostream* os) {
  *os << c.code;
}

const LocaleCase kLocales[] = {
    {"en", "7,456", "12,345", "-1,234,567", "No.\u00A05", "This deal: {0}"},
    {"fr", "7\u202F456", "12\u202F345", "-1\u202F234\u202F567", "n°\u00A05",
     "Cette donne\u00A0: {0}"},
    {"de", "7.456", "12.345", "-1.234.567", "Nr.\u00A05", "Dieses Spiel: {0}"},
    {"es", "7456", "12.345", "-1.234.567", "n.º\u00A05", "Esta partida: {0}"},
    {"tr", "7.456", "12.345", "-1.234.567", "No.\u00A05", "Bu oyun: {0}"},
    {"id", "7.456", "12.345", "-1.234.567", "No.\u00A05", "Permainan ini: {0}"},
    {"it", "7.456", "12.345", "-1.234.567", "n.\u00A05", "Questa partita: {0}"},
    {"jp", "7,456", "12,345", "-1,234,567", "No.5", "このゲーム：{0}"},
    {"kr", "7,456", "12,345", "-1,234,567", "5번", "이 게임: {0}"},
    {"pt", "7.456", "12.345", "-1.234.567", "n.º\u00A05", "Este jogo: {0}"},
    {"ru", "7\u00A0456", "12\u00A0345", "-1\u00A0234\u00A0567", "№\u00A05", "Этот расклад: {0}"},
};

class DigitGroups : public testing::TestWithParam<LocaleCase> {};

TEST_P(DigitGroups, FollowTheLanguage) {
  const LocaleCase& c = GetParam();
  EXPECT_EQ(GroupDigits(7456, c.code), c.fourDigits);
  EXPECT_EQ(GroupDigits(12345, c.code), c.fiveDigits);
  EXPECT_EQ(GroupDigits(-1234567, c.code), c.sevenDigits);
  EXPECT_EQ(GroupDigits(999, c.code), "999");
  EXPECT_EQ(GroupDigits(-2147483648LL, c.code).substr(0, 2), "-2");
}

INSTANTIATE_TEST_SUITE_P(Languages, DigitGroups, testing::ValuesIn(kLocales),
                         [](const auto& tested) { return std::string(tested.param.code); });

TEST(DigitGroupsOfAnUnknownCode, AreEnglish) {
  EXPECT_EQ(GroupDigits(7456, "nl"), "7,456");
  EXPECT_EQ(GroupDigits(7456, ""), "7,456");
}

// A player with three wins and a loss, the best score set on deal 5, opens the statistics.
class StatisticsInEveryLanguage : public GameTest, public testing::WithParamInterface<LocaleCase> {
 public:
  void SetUp() override {
    const std::string record =
        R"({"winCount":3,"loseCount":1,"totalPlayTime":750.0,"bestTime":78.0,"bestScore":7456,)"
        R"("totalScore":37035,"bestMove":98,"totalMove":330,"bestStreak":3,"currStreak":0,)"
        R"("bestTimeDeal":5,"bestScoreDeal":5,"bestMoveDeal":5})";
    seedPrefs_ = nlohmann::json{{"Locale", GetParam().code}, {"Stat1card", record}}.dump();
    StartEngine(5);
  }
  std::string Label(const std::string& name) {
    return Node(name)->GetComponent<host::TextLabel>()->text;
  }
};

TEST_P(StatisticsInEveryLanguage, WriteNumbersAndDealsAsTheLanguageDoes) {
  const LocaleCase& c = GetParam();
  StartGame();
  Tap("StatsButton");
  Wait(0.4);
  EXPECT_EQ(Label("BestScoreText"), c.fourDigits);
  EXPECT_EQ(Label("AverageScoreText"), c.fiveDigits);
  EXPECT_EQ(Label("BestScoreTextDeal"), c.dealMark);
  std::string thisDeal = c.thisDeal;
  ASSERT_TRUE(board().dealNumber);
  thisDeal.replace(thisDeal.find("{0}"), 3, std::to_string(*board().dealNumber));
  EXPECT_EQ(Label("StatDealNumberText"), thisDeal);
  // The design writes these alike in every language.
  EXPECT_EQ(Label("WinRateText"), "75%");
  EXPECT_EQ(Label("BestTimeText"), "00:01:18");
}

TEST_P(StatisticsInEveryLanguage, TheVegasScoreReadsInDollarsWithoutGroups) {
  StartGame();
  stats().OnVegasScoreToggleSetting(true);
  EXPECT_EQ(Label("ScoreText"), "-52$");
}

INSTANTIATE_TEST_SUITE_P(Languages, StatisticsInEveryLanguage, testing::ValuesIn(kLocales),
                         [](const auto& tested) { return std::string(tested.param.code); });

}  // namespace
