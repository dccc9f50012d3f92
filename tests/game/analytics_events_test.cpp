// The analytics events reach the sink at the moments the game gives, as the driver's state
// line reports them.

#include <string>
#include <vector>

#include "app/state_report.h"
#include "board/board_manager.h"
#include "game_fixture.h"
#include "scoring/match_statistics.h"
#include "services/analytics.h"

namespace {

// Builds names such as "clubs_Ace" in rising rank, the order a foundation is filled in. A count of
// 11 ends at the Jack. The count must not exceed 13, the size of the rank table.
std::vector<std::string> SuitRun(const std::string& suit, int count) {
  static const char* ranks[] = {"Ace",   "Two",  "Three", "Four", "Five",  "Six", "Seven",
                                "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};
  std::vector<std::string> cards;
  for (int r = 0; r < count; ++r) cards.push_back(suit + "_" + ranks[r]);
  return cards;
}

class AnalyticsEventsTest : public GameTest {
 public:
  app::StateReport report;  // the driver's state line, read in process
};

// Three suits are complete and spades reach the Jack, so exactly two moves remain: the Queen,
// which must send nothing, and the King, which wins.
TEST_F(AnalyticsEventsTest, AWinSendsCompleteLevelWithTheGameTimeOnce) {
  StartGame();
  EmptyBoard();
  Put({{"Foundation0", SuitRun("clubs", 13)},
       {"Foundation1", SuitRun("diamonds", 13)},
       {"Foundation2", SuitRun("hearts", 13)},
       {"Foundation3", SuitRun("spades", 11)},
       {"Tableau2", {"spades_Queen"}},
       {"Tableau4", {"spades_King"}}});
  EXPECT_EQ(report.Build()["events"], nlohmann::ordered_json::array()) << "nothing before play";
  Drag("spades_Queen", "Foundation3");
  Wait(12.5);
  EXPECT_TRUE(report.Build()["events"].empty()) << "a move that does not win sends nothing";

  Drag("spades_King", "Foundation3");
  Wait(0.5);
  ASSERT_TRUE(board().isGameWon);
  // Build() hands over the events gathered since the previous call and the next call starts
  // afresh. The result is therefore kept in a variable, and the later empty check means that
  // nothing new was sent.
  const auto events = report.Build()["events"];
  ASSERT_EQ(events.size(), 1u) << events.dump();
  EXPECT_EQ(events[0]["name"], "complete level");
  EXPECT_FLOAT_EQ(events[0]["params"]["elapsed"].get<float>(), stats().TotalTime());
  // The 12.5 second wait makes sure the time is well above zero, so the comparison above cannot
  // pass on a clock that never ran.
  EXPECT_GE(stats().TotalTime(), 12);

  board().FinishGame();  // a later check finds the game already won
  Wait(1);
  EXPECT_TRUE(report.Build()["events"].empty()) << "reported once, sent once";
}

TEST_F(AnalyticsEventsTest, EveryListenerHearsEveryEventWithItsParameters) {
  std::vector<std::string> heard;
  // The listener holds a reference to the local vector, so it has to be removed before the test
  // ends.
  const int id = Analytics::AddListener(
      [&heard](const AnalyticsEvent& e) { heard.push_back(EventJson(e).dump()); });
  Analytics::SendEvent("show stat");
  Analytics::SendEvent("complete level", {{"elapsed", 61.5f}});
  Analytics::RemoveListener(id);
  Analytics::SendEvent("stat reset");
  EXPECT_EQ(heard,
            (std::vector<std::string>{R"({"name":"show stat"})",
                                      R"({"name":"complete level","params":{"elapsed":61.5}})"}));
  const auto events = report.Build()["events"];
  // The report still receives the third event, which the removed listener misses: removing one
  // listener leaves the others in place.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2]["name"], "stat reset");
}

}  // namespace
