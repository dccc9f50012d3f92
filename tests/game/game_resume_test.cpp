// The saved game: what waits to be resumed at start-up, what is set aside, and when a game
// is over for good.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "assist/autocomplete.h"
#include "board/board_manager.h"
#include "game_fixture.h"
#include "host/log.h"
#include "host/preferences.h"
#include "scoring/match_statistics.h"
#include "settings/data_manager.h"
#include "undo/game_resume.h"
#include "undo/history_file.h"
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

  // ---- The undo history's file ----

  fs::path HistoryPath(int file) const { return HistoryFile::PathOf(prefsFolder_, file); }
  int NamedHistory() const {
    return json::parse(ReadAll(SavePath()))["history"]["file"].get<int>();
  }
  size_t Undoable() const { return SaveManager::instance->saveList.size(); }

  // Stock turns, each landed and saved.
  void TurnStock(int turns) {
    for (int i = 0; i < turns; ++i) {
      Tap("Stock");
      Wait(0.7);
    }
  }
  void Undo(int times) {
    for (int i = 0; i < times; ++i) {
      Tap("UndoButton");
      Wait(0.7);
    }
  }
  void UndoAll() {
    for (int guard = 0; guard < 1000 && Undoable() > 0; ++guard) Undo(1);
  }

  std::vector<std::vector<std::string>> Board() {
    std::vector<std::vector<std::string>> piles{Faces("Stock"), Faces("Waste")};
    for (int i = 0; i < 4; ++i) piles.push_back(Faces("Foundation" + std::to_string(i)));
    for (int i = 0; i < 7; ++i) piles.push_back(Faces("Tableau" + std::to_string(i)));
    return piles;
  }

  // Resumed with every tableau card face up, the game offers to finish itself, as it did
  // when it was saved.
  void DeclineTheOffer() {
    ASSERT_TRUE(Autocomplete::instance->IsOfferShown());
    Tap("AutocompleteCloseButton");
    Wait(0.1);
  }

  void ResumeAfterRestart(const std::function<void()>& whileStopped = {}) {
    RestartEngine(2, whileStopped);
    Frames(30);
    ASSERT_TRUE(ResumeOffered());
    Tap("ResumeButton");
    Wait(0.5);
  }

  // Where each record of a history file starts: its 4 bytes of length, the payload, its CRC.
  static std::vector<size_t> RecordStarts(const std::string& bytes) {
    std::vector<size_t> starts;
    for (size_t at = 0; at + 8 <= bytes.size();) {
      starts.push_back(at);
      const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
      at += 8 + (b[0] | b[1] << 8 | b[2] << 16 | size_t{b[3]} << 24);
    }
    return starts;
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
      {"an older record whose history is not base64", changed([](json& r) {
         r["version"] = 1;
         r["history"].erase("file");
         r["history"]["older"] = "@@@@";
       })},
      {"an older record with a count beyond its history", changed([](json& r) {
         r["version"] = 1;
         r["history"].erase("file");
         r["history"]["older"] = "";
         r["history"]["count"] = 7;
       })},
      {"moves below zero", changed([](json& r) { r["moves"] = -3; })},
      {"an unknown scoring mode", changed([](json& r) { r["scoreType"] = "poker"; })},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    for (const fs::path& old : SetAside()) fs::remove(old);
    errors_.clear();
    // A structured binding is copied for the lambda: clang 14 cannot capture one.
    const std::string save = text;
    RestartEngine(2, [&] { WriteSave(save); });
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

// The undo history's file belongs to its record: a record refused for any fault, its history
// fields among them, goes aside with that file byte for byte, and the log names the fault.
TEST_F(GameResumeTest, ARefusedRecordKeepsItsHistoryFileAsideWithIt) {
  StartGame();
  TurnStock(3);
  const json good = json::parse(ReadAll(SavePath()));
  const int named = NamedHistory();
  const std::string history = ReadAll(HistoryPath(named));
  ASSERT_FALSE(history.empty());
  struct Fault {
    std::function<void(json&)> change;
    std::string logged;
  };
  const std::vector<Fault> faults{
      {[](json& r) { r["history"]["file"] = 5; }, "names no file of it (\"file\": 5)"},
      {[](json& r) { r["moves"] = -3; }, "its moves are negative"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.logged);
    for (const auto& entry : fs::directory_iterator(prefsFolder_))
      if (entry.path().filename().string().find(".damaged-") != std::string::npos)
        fs::remove(entry.path());
    json record = good;
    fault.change(record);
    errors_.clear();
    RestartEngine(2, [&] {
      WriteSave(record.dump());
      std::ofstream(HistoryPath(named), std::ios::binary | std::ios::trunc) << history;
    });
    Frames(30);
    EXPECT_FALSE(ResumeOffered());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_THAT(errors_[0], HasSubstr(fault.logged));
    std::vector<fs::path> historyAside;
    for (const auto& entry : fs::directory_iterator(prefsFolder_))
      if (entry.path().filename().string().rfind(
              HistoryPath(named).filename().string() + ".damaged-", 0) == 0)
        historyAside.push_back(entry.path());
    ASSERT_EQ(historyAside.size(), 1u);
    EXPECT_EQ(ReadAll(historyAside[0]), history);
    EXPECT_FALSE(fs::exists(HistoryPath(named)));
  }
}

// One rule for links, for every store file and for reading and writing alike: a link in a
// store's place is not followed. The preference store and the saved game behind links are
// neither read nor written through them; each link goes aside as it is, what it points to
// stays as it was, and the game keeps its files as regular files in its own folder.
TEST_F(GameResumeTest, AStoreFileInALinksPlaceIsRefusedAlikeForBothStores) {
  PlayedRecord();
  host::Preferences::SetInt(DataManager::kDraw3, 1);
  engine_.reset();  // the game ends, and its last save is done
  const fs::path outside = fs::path(prefsFolder_).parent_path() /
                           (fs::path(prefsFolder_).filename().string() + "-outside");
  fs::create_directories(outside);
  std::map<std::string, std::string> kept;
  for (const std::string name : {"prefs.json", "game.json"}) {
    fs::rename(fs::path(prefsFolder_) / name, outside / name);
    fs::create_symlink(outside / name, fs::path(prefsFolder_) / name);
    kept[name] = ReadAll(outside / name);
  }
  RestartEngine(2);
  Frames(30);
  EXPECT_FALSE(ResumeOffered());
  EXPECT_EQ(DataManager::instance()->Draw3, 0) << "the linked store is not read";
  ASSERT_EQ(errors_.size(), 2u);
  for (const std::string& line : errors_) EXPECT_THAT(line, HasSubstr("it is a link, not a file"));
  StartGame();
  Tap("Stock");
  Wait(1);
  for (const auto& [name, text] : kept) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadAll(outside / name), text);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(fs::path(prefsFolder_) / name)));
    int links = 0;
    for (const auto& entry : fs::directory_iterator(prefsFolder_))
      links += entry.path().filename().string().rfind(name + ".damaged-", 0) == 0 &&
               fs::is_symlink(entry.symlink_status());
    EXPECT_EQ(links, 1);
  }
  fs::remove_all(outside);
}

// A link planted in the place of an undo history file is never written through, and saving
// goes on: every move is saved, and resumed the game undoes back to the deal.
TEST_F(GameResumeTest, ALinkInAHistoryFilesPlaceNeitherTakesTheWritesNorStopsThem) {
  const fs::path outside = fs::path(prefsFolder_).parent_path() /
                           (fs::path(prefsFolder_).filename().string() + "-elsewhere");
  std::ofstream(outside) << "kept";
  StartGame();
  const auto dealt = Board();
  // Planted while the game runs (one left from before the start is removed at the start).
  for (int file : {0, 1}) {
    fs::remove(HistoryPath(file));
    fs::create_symlink(outside, HistoryPath(file));
  }
  TurnStock(4);
  EXPECT_EQ(ReadAll(outside), "kept");
  ASSERT_TRUE(fs::exists(SavePath()));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(HistoryPath(NamedHistory()))));
  ResumeAfterRestart();
  UndoAll();
  EXPECT_EQ(Board(), dealt);
  EXPECT_EQ(ReadAll(outside), "kept");
  fs::remove(outside);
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

// A kill while the history file grows leaves the record of the move before with a torn or
// an uncounted next record after its own: the record's move is resumed and undoes to the deal.
TEST_F(GameResumeTest, AKillDuringAnAppendResumesTheLastSavedMove) {
  StartGame();
  const auto dealt = Board();
  TurnStock(5);
  const auto five = Board();
  const size_t fiveUndoable = Undoable();
  const std::string record = ReadAll(SavePath());
  const fs::path history = HistoryPath(NamedHistory());
  const std::string before = ReadAll(history);
  TurnStock(1);
  const std::string after = ReadAll(history);
  ASSERT_GT(after.size(), before.size() + 8);
  ASSERT_EQ(after.substr(0, before.size()), before);
  const std::vector<std::pair<std::string, std::string>> cases{
      {"the next record torn", after.substr(0, before.size() + 6)},
      {"the next record whole but not yet counted", after},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    errors_.clear();
    const std::string written = bytes;  // clang 14 cannot capture a structured binding
    ResumeAfterRestart([&] {
      WriteSave(record);
      std::ofstream(history, std::ios::binary | std::ios::trunc) << written;
    });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(errors_.empty()) << errors_[0];
    EXPECT_EQ(Board(), five);
    EXPECT_EQ(Undoable(), fiveUndoable);
    // Play goes on over the cut-short tail and is found again after the next start.
    TurnStock(1);
    ResumeAfterRestart();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(errors_.empty()) << errors_[0];
    EXPECT_EQ(Undoable(), fiveUndoable + 1);
    UndoAll();
    EXPECT_EQ(Board(), dealt);
  }
}

// A record of the first version, with its whole undo history inside it, as stored by an
// earlier build.
TEST_F(GameResumeTest, AnEarlierRecordWithItsHistoryInsideIsResumedAndUndoneToTheDeal) {
  fs::copy_file(fs::path(UPTURN_SOURCE_DIR) / "tests/window/near_won_game.json", SavePath());
  ResumeAfterRestart();
  ASSERT_FALSE(HasFatalFailure());
  DeclineTheOffer();
  EXPECT_EQ(Undoable(), 111u);
  Undo(1);
  // Saved again in the present form: the older snapshots in the file the record names.
  const json saved = json::parse(ReadAll(SavePath()));
  EXPECT_EQ(saved["version"], 2);
  EXPECT_FALSE(saved["history"].contains("older"));
  EXPECT_TRUE(fs::exists(HistoryPath(NamedHistory())));
  const auto board = Board();
  ResumeAfterRestart();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Board(), board);
  EXPECT_EQ(Undoable(), 110u);
  UndoAll();
  EXPECT_EQ(Undoable(), 0u);
  // The deal: 24 cards in the stock, tableau pile i holds i + 1 cards, only its top face up.
  EXPECT_EQ(Faces("Stock").size(), 24u);
  for (int i = 0; i < 7; ++i) {
    const auto pile = Faces("Tableau" + std::to_string(i));
    ASSERT_EQ(pile.size(), static_cast<size_t>(i + 1));
    for (int k = 0; k < i; ++k) EXPECT_EQ(pile[static_cast<size_t>(k)][0], '-');
    EXPECT_EQ(pile.back()[0], '+');
  }
  EXPECT_TRUE(errors_.empty()) << errors_[0];
}

// Undos cut the file back, an undo and a move between two saves write it anew into the other
// file; each start resumes the same board and undoes to the deal.
TEST_F(GameResumeTest, AHistoryCutBackAndWrittenAnewUndoesToTheDealAfterRestarts) {
  StartGame();
  const auto dealt = Board();
  TurnStock(4);
  Undo(2);
  auto board = Board();
  const int first = NamedHistory();
  ResumeAfterRestart();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Board(), board);
  EXPECT_EQ(Undoable(), 2u);
  // The undo and the turn land as one change of the board.
  Tap("UndoButton");
  Tap("Stock");
  Wait(1.5);
  EXPECT_EQ(Undoable(), 2u);
  EXPECT_EQ(NamedHistory(), 1 - first);
  EXPECT_FALSE(fs::exists(HistoryPath(first)));
  board = Board();
  ResumeAfterRestart();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Board(), board);
  TurnStock(3);
  ResumeAfterRestart();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Undoable(), 5u);
  UndoAll();
  EXPECT_EQ(Board(), dealt);
  EXPECT_TRUE(errors_.empty()) << errors_[0];
}

// Taps as fast as the long-evening benchmark's (one every 0.3 s, a little less than a turn
// takes): the turns queue up, a tap that lands on the card just leaving the stock turns
// none, and every turn that runs has its snapshot, so that after a restart undo leads back
// through each of them to the deal.
TEST_F(GameResumeTest, FastStockTapsLoseNoSnapshot) {
  StartGame();
  const auto dealt = Board();
  for (int i = 0; i < 100; ++i) {
    Tap("Stock");
    Wait(0.3);
  }
  Wait(2);
  const size_t turns = Undoable();
  EXPECT_GE(turns, 80u);
  EXPECT_LE(turns, 100u);
  ResumeAfterRestart();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Undoable(), turns);
  UndoAll();
  EXPECT_EQ(Board(), dealt);
}

// A damaged history file costs only the undos it can no longer give: the board, the counters
// and the statistics come back, the newest records that read stay undoable, and play and
// saving go on.
TEST_F(GameResumeTest, ADamagedHistoryFileKeepsTheGameAndItsStatistics) {
  DataManager::instance()->AddLostGame();
  host::Preferences::Save();
  const std::string statistics = host::Preferences::GetString("Stat1card");
  ASSERT_FALSE(statistics.empty());
  StartGame();
  TurnStock(6);
  const auto board = Board();
  const int moves = stats().moves();
  ASSERT_EQ(Undoable(), 6u);
  const std::string record = ReadAll(SavePath());
  const fs::path history = HistoryPath(NamedHistory());
  const std::string good = ReadAll(history);
  const std::vector<size_t> starts = RecordStarts(good);
  ASSERT_EQ(starts.size(), 5u);
  struct Case {
    const char* what;
    std::function<void()> damage;
    size_t undoable;
  };
  const std::vector<Case> cases{
      {"a byte of its third record changed",
       [&] {
         std::string bad = good;
         bad[starts[2] + 5] = static_cast<char>(bad[starts[2] + 5] ^ 0x40);
         std::ofstream(history, std::ios::binary | std::ios::trunc) << bad;
       },
       3},
      {"cut short", [&] { fs::resize_file(history, good.size() / 2); }, 1},
      {"missing", [&] { fs::remove(history); }, 1},
      {"a FIFO in its place",
       [&] {
         fs::remove(history);
         ASSERT_EQ(mkfifo(history.c_str(), 0600), 0);
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    errors_.clear();
    ResumeAfterRestart([&] {
      for (int f : {0, 1}) fs::remove(HistoryPath(f));
      WriteSave(record);
      std::ofstream(history, std::ios::binary) << good;
      c.damage();
    });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_THAT(errors_[0], HasSubstr("Saved game: the undo history's file"));
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(stats().moves(), moves);
    EXPECT_EQ(Undoable(), c.undoable);
    EXPECT_EQ(host::Preferences::GetString("Stat1card"), statistics);
    TurnStock(1);
    errors_.clear();
    ResumeAfterRestart();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(errors_.empty()) << errors_[0];
    EXPECT_EQ(Undoable(), c.undoable + 1);
    UndoAll();
    EXPECT_EQ(Undoable(), 0u);
  }
}

}  // namespace
