#include "undo/game_resume.h"

#include <filesystem>
#include <random>

#include "animation/animation_queue_controller.h"
#include "board/board_manager.h"
#include "board/stock.h"
#include "board/waste.h"
#include "host/engine.h"
#include "host/json_file.h"
#include "host/log.h"
#include "host/preferences.h"
#include "host/prefs_store.h"
#include "host/tween.h"
#include "interaction/card.h"
#include "scoring/match_statistics.h"
#include "settings/data_manager.h"
#include "undo/game_record.h"
#include "undo/history_file.h"
#include "undo/save_manager.h"

GameResume* GameResume::instance = nullptr;

namespace {

// Far above any real game: a million moves of history take some 30 MB as text.
constexpr host::JsonFileLimits kLimits{64u << 20, 16};

// Apart from the seeded generator the deals come from, so that a seeded run deals alike
// whether or not its games are saved.
std::string NewGameId() {
  std::random_device source;
  const uint64_t id = (uint64_t{source()} << 32) ^ source();
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(id));
  return text;
}

}  // namespace

void GameResume::Awake() {
  instance = this;
}

void GameResume::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameResume::Start() {
  LoadWaitingGame();
}

std::string GameResume::SavePath() const {
  return (std::filesystem::path(Folder()) / kFileName).string();
}

std::string GameResume::Folder() const {
  return host::Engine::Current().preferencesStore().folder();
}

void GameResume::LoadWaitingGame() {
  const std::string path = SavePath();
  host::RemoveStaleTemporaries(path);
  host::JsonFileRead read = host::ReadJsonFile(path, kLimits);
  if (read.status == host::JsonFileRead::Status::Unusable) {
    SetAside(read.why);
  } else if (read.status == host::JsonFileRead::Status::Loaded) {
    const HistoryFile::Loaded history = historyFile_.Load(Folder(), read.value);
    const std::optional<std::string> fault = GameRecord::Check(read.value);
    if (!fault) historyFile_.RemoveUnnamed(Folder());
    if (fault) {
      SetAside(*fault);
    } else if (read.value["id"] == host::Preferences::GetString(kFinishedGameKey)) {
      // Its result was counted just before the application ended; it is over.
      RemoveSave();
    } else {
      if (!history.damage.empty())
        host::Log::Error("Saved game: the undo history's file " + history.damage +
                         "; the game goes on with " + std::to_string(history.kept + 1) +
                         " of its " + std::to_string(history.records + 1) + " moves undoable");
      waiting_ = std::move(read.value);
    }
  } else {
    historyFile_.Forget(Folder());  // left by a kill after the record went
  }
  ShowResumeButton();
}

void GameResume::SetAside(const std::string& why) {
  const std::string path = SavePath();
  std::string error;
  // The record's undo history goes aside with it; the next save starts a file afresh.
  for (int file : {0, 1}) {
    const std::string history = HistoryFile::PathOf(Folder(), file);
    std::string ignored;
    if (std::filesystem::exists(history)) host::SetFileAside(history, ignored);
  }
  historyFile_.Forget(Folder());
  if (const auto aside = host::SetFileAside(path, error)) {
    host::Log::Error("Saved game: " + path + " is not resumed because " + why + "; moved to " +
                     *aside);
    return;
  }
  // Left where it is: the next save replaces it, which loses nothing that could be played.
  host::Log::Error("Saved game: " + path + " is not resumed because " + why +
                   "; it could not be moved aside (" + error + ")");
}

void GameResume::ShowResumeButton() {
  if (resumeButton) resumeButton->SetActive(waiting_.has_value());
}

void GameResume::OnButtonResume() {
  if (!waiting_) return;
  const nlohmann::json record = std::move(*waiting_);
  waiting_.reset();
  ShowResumeButton();
  GameRecord::Apply(record);
  // The draw setting is the mode of the game on the board, so the settings show it and the
  // next deal keeps it, as after any game; the player changes it there as usual.
  if (const MatchStatistics* stats = MatchStatistics::instance)
    DataManager::instance()->ToggleDraw(stats->isDraw3 ? 1 : 0);
  if (SaveManager::instance) historyFile_.Resumed(SaveManager::instance->saveList);
  gameId_ = record["id"].get<std::string>();
  written_ = record;
  finished_ = false;
  saved_.clear();
  clean_ = false;
  // The piles lay their cards out in the next frames; then every card records where it
  // rests, as after a deal, and the position is saved again from there on.
  settleFrames_ = 2;
  if (BoardManager::instance) BoardManager::instance->LockBoard();
}

void GameResume::OnNewGameRequested(bool countGame, bool losing) {
  if (waiting_) {
    // Play on the start panel: the game that waited is given up as New Game gives one up.
    const bool begun = (*waiting_)["gameStart"].get<bool>();
    if (countGame && begun) {
      EndGame((*waiting_)["id"].get<std::string>());
      CountLoss((*waiting_)["draw3"].get<bool>());
    }
    waiting_.reset();
    ShowResumeButton();
  } else if (losing && !gameId_.empty()) {
    EndGame(gameId_);
  }
  ended_ = true;
  gameId_.clear();
  written_ = nullptr;
  saved_.clear();
  clean_ = false;
  finished_ = false;
}

// In the statistics of the draw mode the game was played in.
void GameResume::CountLoss(bool draw3) {
  MatchStatistics* stats = MatchStatistics::instance;
  if (!stats) return;
  const bool mode = stats->isDraw3;
  stats->isDraw3 = draw3;
  DataManager::instance()->AddLostGame();
  stats->isDraw3 = mode;
}

void GameResume::OnGameWon() {
  if (finished_) return;
  finished_ = true;
  if (!gameId_.empty()) EndGame(gameId_);
  ended_ = true;
}

void GameResume::EndGame(const std::string& id) {
  host::Preferences::SetString(kFinishedGameKey, id);
}

// Whoever counted the result has saved the store by now; saved once more for a count that
// does not save, the store then names the game as ended before its save goes.
void GameResume::RemoveEndedSave() {
  ended_ = false;
  host::Preferences::Save();
  RemoveSave();
}

// The record first: a kill in between leaves history files that nothing names, which the
// next start removes.
void GameResume::RemoveSave() {
  written_ = nullptr;
  std::error_code ec;
  std::filesystem::remove(SavePath(), ec);
  historyFile_.Forget(Folder());
}

bool GameResume::BoardAtRest() const {
  const BoardManager* board = BoardManager::instance;
  const SaveManager* history = SaveManager::instance;
  if (!board || !history || !MatchStatistics::instance || history->gameCardsSet.empty())
    return false;
  if (board->IsBoardLocked() || board->dealCardsCoroutine.IsRunning()) return false;
  if (const AnimationQueueController* q = board->animationQueueController)
    if (q->animationStatus != AnimationStatus::none || q->cardsInMove != 0 ||
        !q->actionQueue.empty())
      return false;
  if (history->undoHolder && history->undoHolder->childCount() > 0) return false;
  if (board->waste && board->waste->IsInvoking()) return false;
  if (board->stock && board->stock->IsAwaitingWasteRefresh()) return false;
  for (const Card* card : history->gameCardsSet) {
    if (!card) continue;
    if (!card->node()->activeSelf() || card->IsInvoking() ||
        host::Tweens::CountOf(card->node()) > 0)
      return false;
  }
  return true;
}

// What a save would hold, in short: every card's pile, place and facing, the counters and
// the stock's values, the length of the history. A position at rest is saved once.
std::vector<int> GameResume::Fingerprint() const {
  const BoardManager* board = BoardManager::instance;
  const MatchStatistics* stats = MatchStatistics::instance;
  const SaveManager* history = SaveManager::instance;
  std::vector<int> print{stats->score(),
                         stats->vegasScore(),
                         stats->moves(),
                         stats->GameStart,
                         stats->isDraw3,
                         static_cast<int>(stats->scoreType),
                         board->stock->stockLimit,
                         board->stock->stockState(),
                         board->probablyLostGameContinued,
                         static_cast<int>(history->saveList.size())};
  for (const Card* card : history->gameCardsSet) {
    if (!card) continue;
    const host::Node* n = card->node();
    print.push_back(static_cast<int>(reinterpret_cast<uintptr_t>(n->parent()) & 0x7fffffff));
    print.push_back(n->GetSiblingIndex() * 2 + card->isReversed());
  }
  return print;
}

void GameResume::SaveGame() {
  if (gameId_.empty()) gameId_ = NewGameId();
  // Written after every move: a kill cannot split the rename, and a flush to the disk per
  // move would cost a phone's battery for what only a power cut could take.
  nlohmann::json record = GameRecord::Capture(gameId_);
  std::string error;
  if (SaveManager::instance && record.contains("history") &&
      !historyFile_.Store(Folder(), gameId_, SaveManager::instance->saveList, record["history"],
                          error)) {
    host::Log::Error("Saved game: " + error);
    return;
  }
  if (!host::WriteFileAtomically(SavePath(), record.dump() + "\n", error, {.durable = false})) {
    host::Log::Error("Saved game: " + error);
    return;
  }
  historyFile_.Settle(Folder());
  written_ = std::move(record);
}

// Cheap enough for every frame: anything moving on the board shows here.
bool GameResume::BoardBusy() const {
  const BoardManager* board = BoardManager::instance;
  const SaveManager* history = SaveManager::instance;
  if (board->IsBoardLocked() || host::Tweens::ActiveCount() > 0) return true;
  if (const AnimationQueueController* q = board->animationQueueController)
    if (q->animationStatus != AnimationStatus::none || !q->actionQueue.empty()) return true;
  if (history && history->undoHolder && history->undoHolder->childCount() > 0) return true;
  return board->waste && board->waste->IsInvoking();
}

// Going to the background is often the last a game sees before the system ends it.
void GameResume::OnApplicationPause(bool paused) {
  if (paused) SaveClock();
}

void GameResume::OnApplicationQuit() {
  SaveClock();
}

// The timer as it stands: a new position at rest with it, or else the position last saved
// with the time played since (something still moves, or nothing did since). A save that
// left out the time since the last move would make a quit pay.
void GameResume::SaveClock() {
  if (settleFrames_ > 0 || finished_ || !BoardManager::instance ||
      BoardManager::instance->isGameWon)
    return;
  if (!BoardBusy() && BoardAtRest()) {
    if (std::vector<int> print = Fingerprint(); print != saved_) {
      SaveGame();
      saved_ = std::move(print);
      return;
    }
  }
  if (written_.is_null() || !MatchStatistics::instance) return;
  written_["time"] = MatchStatistics::instance->TotalTime();
  std::string error;
  if (!host::WriteFileAtomically(SavePath(), written_.dump() + "\n", error, {.durable = false}))
    host::Log::Error("Saved game: " + error);
}

void GameResume::Update() {
  if (settleFrames_ > 0) {
    if (--settleFrames_ > 0) return;
    if (SaveManager::instance) SaveManager::instance->RememberCardParameters();
    if (BoardManager* board = BoardManager::instance) {
      board->UnlockBoard();
      // The position is judged as when it was saved: an offer or a notice then due shows.
      board->CheckIfGameCanBeAutocomplete();
    }
    return;
  }
  if (ended_) RemoveEndedSave();
  const BoardManager* board = BoardManager::instance;
  if (!board || finished_ || board->isGameWon) return;
  // Once a position at rest is saved, the full look waits until something moves again.
  if (BoardBusy()) {
    clean_ = false;
    return;
  }
  if (clean_ || !BoardAtRest()) return;
  clean_ = true;
  std::vector<int> print = Fingerprint();
  if (print == saved_) return;
  SaveGame();
  saved_ = std::move(print);
}
