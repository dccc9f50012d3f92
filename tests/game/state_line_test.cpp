// The board's keys of the driver's state line, and tap and drag through the driver.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::ordered_json;

// Runs `upturn --headless` on the script and returns its state lines.
std::vector<json> RunDriver(const std::string& script, unsigned seed) {
  // Each run gets its own folder: ctest runs these cases in parallel processes.
  std::string pattern =
      (std::filesystem::path(::testing::TempDir()) / "upturn_state_XXXXXX").string();
  const std::filesystem::path dir = mkdtemp(pattern.data());
  std::filesystem::create_directories(dir / "prefs");
  const auto scriptFile = dir / "script.txt";
  std::ofstream(scriptFile) << script;
  const std::string command = std::string(UPTURN_BINARY) + " --headless --skip-splash --seed " +
                              std::to_string(seed) + " --prefs " + (dir / "prefs").string() +
                              " < " + scriptFile.string() + " 2>/dev/null";
  std::vector<json> lines;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return lines;
  std::string text;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, out)) text.append(buffer, n);
  pclose(out);
  std::filesystem::remove_all(dir);
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  return lines;
}

std::vector<std::string> Ids(const json& pile) {
  std::vector<std::string> ids;
  for (const auto& card : pile) ids.push_back(card["id"]);
  return ids;
}

TEST(StateLine, ReportsTheBoardFromStartScreenToFirstStockTurn) {
  const auto lines = RunDriver(
      "state\n"
      "tap PlayButton\nwait 2.2\nstate\n"
      "tap Stock\nframes 2\nstate\nwait 0.5\nstate\n",
      5);
  ASSERT_EQ(lines.size(), 4u);
  const json& start = lines[0];
  EXPECT_EQ(start["active"], json::array({"StartPanel"}));
  EXPECT_EQ(start["piles"]["Stock"].size(), 52u);
  EXPECT_EQ(start["piles"]["Stock"][0], (json{{"id", "clubs_Ace"}, {"up", false}}));

  const json& dealt = lines[1];
  EXPECT_EQ(dealt["active"], json::array());
  EXPECT_EQ(dealt["boardLocked"], false);
  EXPECT_EQ(dealt["queue"],
            (json{{"status", "none"},
                  {"current", ""},
                  {"waiting", 0},
                  {"cardsInMove", 0},
                  {"held", json::array()}}));
  EXPECT_EQ(dealt["stockLimit"], 1);
  EXPECT_EQ(dealt["stockState"], true);
  EXPECT_EQ(dealt["recycleSign"], false);
  EXPECT_EQ(dealt["moving"], json::array());
  EXPECT_EQ(dealt["piles"]["Stock"].size(), 24u);
  for (int k = 0; k < 7; ++k) {
    const json& pile = dealt["piles"]["Tableau" + std::to_string(k)];
    ASSERT_EQ(pile.size(), static_cast<size_t>(k + 1));
    EXPECT_EQ(pile.back()["up"], true);
  }
  const std::vector<std::string> keys{"Stock",       "Waste",       "Foundation0", "Foundation1",
                                      "Foundation2", "Foundation3", "Tableau0",    "Tableau1",
                                      "Tableau2",    "Tableau3",    "Tableau4",    "Tableau5",
                                      "Tableau6"};
  std::vector<std::string> got;
  for (const auto& [key, value] : dealt["piles"].items()) got.push_back(key);
  EXPECT_EQ(got, keys);

  const std::string drawn = dealt["piles"]["Stock"][0]["id"];
  const json& turning = lines[2];
  EXPECT_EQ(turning["queue"]["status"], "inProgress");
  EXPECT_EQ(turning["queue"]["current"], "GetCard");
  EXPECT_EQ(turning["moving"], json::array({drawn}));

  const json& turned = lines[3];
  EXPECT_EQ(turned["piles"]["Waste"], json::array({{{"id", drawn}, {"up", true}}}));
  EXPECT_EQ(turned["recycleSign"], true);
  EXPECT_EQ(turned["stockState"], false);
  EXPECT_EQ(turned["queue"]["status"], "none");
}

bool Fits(const std::string& card, const std::string& onto) {
  static const std::vector<std::string> ranks{"Ace",  "Two",   "Three", "Four", "Five",
                                              "Six",  "Seven", "Eight", "Nine", "Ten",
                                              "Jack", "Queen", "King"};
  auto split = [](const std::string& id) {
    const auto bar = id.find('_');
    return std::pair{id.substr(0, bar), id.substr(bar + 1)};
  };
  auto red = [](const std::string& suit) { return suit == "hearts" || suit == "diamonds"; };
  auto rank = [&](const std::string& r) {
    return std::find(ranks.begin(), ranks.end(), r) - ranks.begin();
  };
  const auto [cs, cr] = split(card);
  const auto [os, orank] = split(onto);
  return red(cs) != red(os) && rank(orank) == rank(cr) + 1;
}

TEST(StateLine, DragThroughTheDriverMovesACardToALegalPile) {
  const std::string deal = "tap PlayButton\nwait 2.2\nstate\n";
  for (unsigned seed = 1; seed <= 40; ++seed) {
    const auto first = RunDriver(deal, seed);
    ASSERT_EQ(first.size(), 1u);
    const json& piles = first[0]["piles"];
    for (int from = 0; from < 7; ++from) {
      for (int to = 0; to < 7; ++to) {
        const std::string a = piles["Tableau" + std::to_string(from)].back()["id"];
        const std::string b = piles["Tableau" + std::to_string(to)].back()["id"];
        if (from == to || !Fits(a, b)) continue;
        const auto lines = RunDriver(
            deal + "drag " + a + " Tableau" + std::to_string(to) + "\nstate\nwait 0.5\nstate\n",
            seed);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1]["moving"], json::array({a}));
        const json& after = lines[2]["piles"];
        EXPECT_EQ(Ids(after["Tableau" + std::to_string(to)]).back(), a);
        const json& left = after["Tableau" + std::to_string(from)];
        EXPECT_EQ(left.size(), static_cast<size_t>(from));
        if (from > 0) {
          EXPECT_EQ(left.back()["up"], true);
        }
        return;
      }
    }
  }
  FAIL() << "no seed in 1..40 deals a tableau-to-tableau move";
}

}  // namespace
