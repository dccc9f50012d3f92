#pragma once
// The game in progress survives the application being killed. Whenever the board comes to
// rest in a position it has not saved yet (a move, a stock turn, an undo or the deal has
// landed), the game is written to "game.json" beside the preference store, atomically, and
// the undo history's new snapshots are appended to its own file (HistoryFile).
// At start-up a saved game that passes every check waits to be resumed: the start panel
// shows ResumeButton beside Play. Resuming lays it out exactly, undo history included; Play
// starts a new game and counts the waiting one as lost, as a new game would. A saved game
// that cannot be trusted is set aside and reported.
//
// A game's result is counted once: when a loss or a win is counted, the preference store
// records that game's id in the same atomic save as the statistics, so a saved game left
// behind by a kill in between is recognised as finished and never offered again.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/behaviour.h"
#include "undo/history_file.h"

class GameResume : public host::Behaviour {
 public:
  static GameResume* instance;
  static constexpr const char* kFileName = "game.json";
  // The preference key of the last game whose result is counted.
  static constexpr const char* kFinishedGameKey = "FinishedGame";

  // The resume control on the start panel; shown exactly while a saved game waits.
  host::Node* resumeButton = nullptr;

  bool HasSavedGame() const { return waiting_.has_value(); }
  // Lays the waiting game out and lets play go on.
  void OnButtonResume();
  // A new game was asked for (BoardManager's requests), just before the board counts the
  // game on it as lost when `losing`. Play on the start panel replaces a waiting game, which
  // then counts as lost, when it had begun.
  void OnNewGameRequested(bool countGame, bool losing);
  // The game on the board is won, just before the win is counted.
  void OnGameWon();
  std::string SavePath() const;
  // Something on the board moves or waits to (cheap, for every frame); at rest: nothing does
  // and every card has settled where a save would find it.
  bool BoardBusy() const;
  bool BoardAtRest() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  std::string Folder() const;
  void LoadWaitingGame();
  void SetAside(const std::string& why);
  std::vector<int> Fingerprint() const;
  void SaveGame();
  void SaveClock();
  // The game is over (won or abandoned). Its name goes into the preference store, which the
  // count of its result saves; the save itself is removed in the next frame, after that.
  void EndGame(const std::string& id);
  void RemoveEndedSave();
  void CountLoss(bool draw3);
  void RemoveSave();
  void ShowResumeButton();

  std::optional<nlohmann::json> waiting_;
  HistoryFile historyFile_;  // the undo history's older snapshots, beside the record
  std::string gameId_;       // of the game on the board; empty until it is saved
  std::vector<int> saved_;   // the fingerprint of the position last saved
  nlohmann::json written_;   // the record last written, for a save of the time alone
  bool finished_ = false;    // the game on the board has been counted
  bool clean_ = false;       // at rest and saved since anything last moved
  bool ended_ = false;       // a game ended; its save goes in the next frame
  int settleFrames_ = 0;     // frames to wait after a resume before saving again
};
