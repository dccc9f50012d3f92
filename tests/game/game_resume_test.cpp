// The saved game: what waits to be resumed at start-up, what is set aside, and when a game
// is over for good.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "board/board_manager.h"
#include "game_fixture.h"
#include "host/log.h"
#include "host/preferences.h"
#include "scoring/match_statistics.h"
#include "settings/data_manager.h"
#include "undo/game_resume.h"
#include "undo/save_manager.h"

namespace {

using json = nlohmann::json;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

class GameResumeTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    sink_ = host::Log::AddSink([this](host::LogLevel level, const std::string& line) {
      if (level == host::LogLevel::Error) errors_.push_back(line);
    });
  }
  void TearDown() override {
    host::Log::RemoveSink(sink_);
    GameTest::TearDown();
  }

  fs::path SavePath() const { return fs::path(prefsFolder_) / GameResume::kFileName; }

  std::string ReadAll(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void WriteSave(const std::string& text) const {
    std::ofstream(SavePath(), std::ios::binary) << text;
  }

  // A game dealt and turned once, saved as the game would save it.
  json PlayedRecord() {
    StartGame();
    Tap("Stock");
    Wait(1);
    EXPECT_TRUE(fs::exists(SavePath()));
    return json::parse(ReadAll(SavePath()));
  }

  bool ResumeOffered() {
    host::Node* button = Node("ResumeButton");
    return button && button->activeInHierarchy();
  }

  std::vector<fs::path> SetAside() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(prefsFolder_))
      if (entry.path().filename().string().rfind("game.json.damaged-", 0) == 0)
        found.push_back(entry.path());
    return found;
  }

  int sink_ = 0;
  std::vector<std::string> errors_;
};

TEST_F(GameResumeTest, ASavedGameIsOfferedOnlyWhenOneWaits) {
  EXPECT_FALSE(ResumeOffered());
  PlayedRecord();
  RestartEngine(2);
  Frames(30);
  EXPECT_TRUE(ResumeOffered());
  EXPECT_TRUE(errors_.empty());
}

// Each record is damaged in one way; none is resumed, each is moved aside byte for byte and
// reported, and the game starts as if none had been saved.
TEST_F(GameResumeTest, ADamagedOrForeignSaveIsSetAsideAndReported) {
  const json good = PlayedRecord();
  auto changed = [&good](const std::function<void(json&)>& change) {
    json r = good;
    change(r);
    return r.dump();
  };
  auto faceUp = [](json& card) { card = "+" + card.get<std::string>().substr(1); };
  const std::vector<std::pair<std::string, std::string>> cases{
      {"not JSON", "{\"format\": \"upturn game\""},
      {"bytes after the object", good.dump() + " trailing"},
      {"not an object", "[1, 2]"},
      {"nested without end", std::string(5000, '[') + std::string(5000, ']')},
      {"another program's file", R"({"format": "notes", "version": 1})"},
      {"an unknown version", changed([](json& r) { r["version"] = 99; })},
      {"a card twice",
       changed([](json& r) { r["piles"]["Tableau6"].back() = r["piles"]["Tableau0"][0]; })},
      {"a card missing", changed([](json& r) { r["piles"]["Tableau6"].erase(0); })},
      {"a face-up stock card", changed([&](json& r) { faceUp(r["piles"]["Stock"][0]); })},
      {"a face-down card on a face-up one",
       changed([&](json& r) { faceUp(r["piles"]["Tableau6"][0]); })},
      {"a foundation out of sequence", changed([](json& r) {
         r["piles"]["Foundation0"].push_back(r["piles"]["Tableau6"].back());
         r["piles"]["Tableau6"].erase(r["piles"]["Tableau6"].size() - 1);
       })},
      {"an unknown pile", changed([](json& r) { r["piles"]["Tableau7"] = json::array(); })},
      {"a history that does not read", changed([](json& r) { r["history"]["newest"] = "AAAA"; })},
      {"a history that is not base64", changed([](json& r) { r["history"]["older"] = "@@@@"; })},
      {"a count beyond the history", changed([](json& r) { r["history"]["count"] = 7; })},
      {"moves below zero", changed([](json& r) { r["moves"] = -3; })},
      {"an unknown scoring mode", changed([](json& r) { r["scoreType"] = "poker"; })},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    for (const fs::path& old : SetAside()) fs::remove(old);
    errors_.clear();
    WriteSave(text);
    RestartEngine(2);
    Frames(30);
    EXPECT_FALSE(ResumeOffered());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_THAT(errors_[0], HasSubstr("Saved game:"));
    EXPECT_THAT(errors_[0], HasSubstr("is not resumed because"));
    EXPECT_FALSE(fs::exists(SavePath()));
    const auto aside = SetAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside[0]), text);
  }
}

TEST_F(GameResumeTest, ASaveThatIsNoFileNeverBlocksTheStart) {
  ASSERT_EQ(mkfifo(SavePath().c_str(), 0600), 0);
  RestartEngine(2);
  Frames(30);
  EXPECT_FALSE(ResumeOffered());
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_THAT(errors_[0], HasSubstr("not a regular file"));
  EXPECT_EQ(SetAside().size(), 1u);
}

TEST_F(GameResumeTest, PlayGivesTheWaitingGameUpForGood) {
  const json record = PlayedRecord();
  RestartEngine(2);
  Frames(30);
  ASSERT_TRUE(ResumeOffered());
  Tap("PlayButton");
  Frames(1);
  // Counted once, as the New Game of a started game counts it, and on disk at once.
  EXPECT_EQ(DataManager::instance()->Stat1card.loseCount, 1);
  EXPECT_THAT(PrefsOnDisk(), HasSubstr(R"(\"loseCount\":1)"));
  EXPECT_FALSE(ResumeOffered());
  EXPECT_EQ(host::Preferences::GetString(GameResume::kFinishedGameKey), record["id"]);
  EXPECT_FALSE(fs::exists(SavePath()));
  Wait(kDealTime);
  EXPECT_EQ(DataManager::instance()->Stat1card.loseCount, 1);
  // The new deal is saved under a new name.
  ASSERT_TRUE(fs::exists(SavePath()));
  EXPECT_NE(json::parse(ReadAll(SavePath()))["id"], record["id"]);
}

// A kill after the result was counted but before the save was removed leaves a save whose
// game the preference store knows as finished: it is removed, never offered.
TEST_F(GameResumeTest, ASaveOfACountedGameIsNotOfferedAgain) {
  const json record = PlayedRecord();
  host::Preferences::SetString(GameResume::kFinishedGameKey, record["id"]);
  host::Preferences::Save();
  RestartEngine(2);
  Frames(30);
  EXPECT_FALSE(ResumeOffered());
  EXPECT_FALSE(fs::exists(SavePath()));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(GameResumeTest, AWonGameLeavesNoSaveBehind) {
  StartGame();
  EmptyBoard();
  const std::vector<std::string> suits{"clubs", "diamonds", "hearts", "spades"};
  const std::vector<std::string> ranks{"Ace",   "Two",   "Three", "Four", "Five", "Six",
                                       "Seven", "Eight", "Nine",  "Ten",  "Jack", "Queen"};
  for (size_t s = 0; s < suits.size(); ++s) {
    std::vector<std::string> run;
    for (const std::string& rank : ranks) run.push_back(suits[s] + "_" + rank);
    Put("Foundation" + std::to_string(s), run);
    Put("Tableau" + std::to_string(s), {suits[s] + "_King"});
  }
  Wait(0.5);
  ASSERT_TRUE(fs::exists(SavePath()));
  const json record = json::parse(ReadAll(SavePath()));
  for (size_t s = 0; s < suits.size(); ++s) {
    Drag(suits[s] + "_King", "Foundation" + std::to_string(s));
    Wait(0.5);
  }
  ASSERT_TRUE(board().isGameWon);
  Frames(2);
  EXPECT_FALSE(fs::exists(SavePath()));
  EXPECT_EQ(host::Preferences::GetString(GameResume::kFinishedGameKey), record["id"]);
}

}  // namespace
