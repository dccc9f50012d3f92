#pragma once
// Everything the game keeps between runs: language, sound, full screen, the rate-me flag,
// the draw mode, the scoring mode, the board background and the two lifetime statistics
// records. Loaded once from the preference store; every change is written and saved at once,
// so a killed game loses nothing.

#include <string>

#include "board/enums.h"
#include "host/behaviour.h"
#include "scoring/statistics.h"

class DataManager : public host::Behaviour {
 public:
  // The preference keys.
  static constexpr const char* kLocale = "Locale";
  static constexpr const char* kSoundEnabled = "SoundEnabled";
  static constexpr const char* kFullscreen = "Fullscreen";
  static constexpr const char* kRateme = "Rateme";
  static constexpr const char* kDraw3 = "Draw3";
  static constexpr const char* kStat3card = "Stat3card";
  static constexpr const char* kStat1card = "Stat1card";
  static constexpr const char* kBoardType = "BoardType";
  // The scoring mode of the next deal: 1 standard, 2 Vegas (the values of ScoreType).
  static constexpr const char* kScoringType = "ScoringType";
  // 1: each new deal is one the solver proves can be won (off unless the player chose it).
  static constexpr const char* kWinnableDeals = "WinnableDeals";
  // 1: the board shows whether the position can still be won (off unless chosen).
  static constexpr const char* kStillWinnable = "StillWinnable";
  // 1: the top row mirrored, stock and waste on the left (off unless chosen).
  static constexpr const char* kLeftHanded = "LeftHanded";
  // 1: clubs green and diamonds blue beside red hearts and black spades (off unless chosen).
  static constexpr const char* kFourColour = "FourColour";

  // Found in the scene, or created on a node of its own that survives scene loads.
  static DataManager* instance();

  // Until Ready() every field holds 0 and the locale is empty.
  std::string Locale;
  int SoundEnabled = 0;
  int Fullscreen = 0;
  int RatemeCount = 0;
  int Draw3 = 0;
  Statistics Stat3card;
  Statistics Stat1card;
  int BoardType = 0;
  ScoreType ScoringType = ScoreType::normal;
  bool WinnableDeals = false;
  bool StillWinnable = false;
  bool LeftHanded = false;
  bool FourColour = false;
  bool loadCompleted = false;

  // Loads every key once, writing the defaults of missing ones, and saves the store.
  void Ready();

  void SetSoundEnabled(int value);
  void ToggleDraw(int type);
  void UpdateFullscreen();
  void SetFullscreen(int type);
  void UpdateBackground(int type);
  void FinishRateme();
  void UpdateLocale(const std::string& key);
  // Stored at once; the game in progress keeps its mode until the next deal.
  void SetScoringType(ScoreType type);
  void SetWinnableDeals(bool on);
  void SetStillWinnable(bool on);
  // Stored at once and shown at once: the piles move, or the cards are painted anew; the
  // game itself is untouched.
  void SetLeftHanded(bool on);
  void SetFourColour(bool on);
  // Puts both on the board as they are stored (the start-up, after Ready).
  void ApplyBoardLook() const;

  void AddWinGame(float elapsed);
  void AddLostGame(float elapsed = 0);
  int GetPlayCount() const;
  void ResetStatistics(int drawType);

  static std::string parseLanguageCode();
  // Loads the table of the stored language and refreshes every visible localized label.
  void initLocale();
  // The full-screen flag a first start writes: a desktop player expects a window.
  static int DefaultFullscreen();
  // Saves the preference store (the quit button, the window's close, the application's end).
  static void SaveStore();

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  int ReadInt(const char* key, int fallback);
  static std::string StoredLocale();
  Statistics ReadStatistics(const char* key);
  Statistics& CurrentRecord(bool& draw3);
  void WriteStatistics(bool draw3);
};
