#include "settings/data_manager.h"

#include <algorithm>
#include <string>

#include "board/board_manager.h"
#include "host/device.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/preferences.h"
#include "host/scene_manager.h"
#include "interaction/card.h"
#include "scoring/match_statistics.h"
#include "settings/language_codes.h"
#include "settings/localization_manager.h"
#include "settings/localized_text.h"
#include "ui/base_panel.h"
#include "ui/screen_fit.h"

using host::Preferences;

DataManager* DataManager::instance() {
  static host::BehaviourRef<DataManager> current;
  if (DataManager* d = current.get()) return d;
  DataManager* found = host::FindObjectOfType<DataManager>(true);
  if (!found) {
    auto node = host::Node::Create("DataManager");
    found = node->AddComponent<DataManager>();
    host::Engine::Current().sceneRoot()->AddChild(std::move(node));
  }
  current = found;
  return found;
}

void DataManager::Awake() {
  host::SceneManager::DontDestroyOnLoad(node());
}

// The application ends: whatever is in the store reaches the disk.
void DataManager::OnDisable() {
  if (loadCompleted) SaveStore();
}

void DataManager::SaveStore() {
  Preferences::Save();
}

int DataManager::DefaultFullscreen() {
  const host::Platform p = host::Device::platform();
  return p == host::Platform::Desktop ? 0 : 1;
}

int DataManager::ReadInt(const char* key, int fallback) {
  if (Preferences::HasKey(key)) return Preferences::GetInt(key, fallback);
  Preferences::SetInt(key, fallback);
  return fallback;
}

// A stored text that is no record is kept under a key of its own (never over an earlier
// kept copy) before the record starts from zero, so the only copy is never written over.
Statistics DataManager::ReadStatistics(const char* key) {
  const Statistics zero;
  if (!Preferences::HasKey(key)) {
    Preferences::SetString(key, zero.ToJson());
    return zero;
  }
  const std::string text = Preferences::GetString(key, "");
  if (auto record = Statistics::FromJson(text)) return *record;
  std::string aside = std::string(key) + ".damaged";
  for (int n = 2; Preferences::HasKey(aside); ++n)
    aside = std::string(key) + ".damaged" + std::to_string(n);
  Preferences::SetString(aside, text);
  Preferences::SetString(key, zero.ToJson());
  host::Log::Error("The stored " + std::string(key) +
                   " is not a statistics record; it is kept as " + aside +
                   " and the record starts from zero");
  return zero;
}

void DataManager::Ready() {
  if (loadCompleted) return;
  if (Preferences::HasKey(kLocale)) {
    Locale = StoredLocale();
  } else {
    Locale = parseLanguageCode();
    Preferences::SetString(kLocale, Locale);
  }
  SoundEnabled = ReadInt(kSoundEnabled, 1);
  Fullscreen = ReadInt(kFullscreen, DefaultFullscreen());
  RatemeCount = ReadInt(kRateme, 0);
  Draw3 = ReadInt(kDraw3, 0);
  if (MatchStatistics* stats = MatchStatistics::instance) stats->isDraw3 = Draw3 == 1;
  Stat3card = ReadStatistics(kStat3card);
  Stat1card = ReadStatistics(kStat1card);
  BoardType = ReadInt(kBoardType, 0);
  const int scoring = ReadInt(kScoringType, static_cast<int>(ScoreType::normal));
  ScoringType =
      scoring == static_cast<int>(ScoreType::vegas) ? ScoreType::vegas : ScoreType::normal;
  // Written only when the player changes them: a store without them is a store with both off.
  WinnableDeals = Preferences::GetInt(kWinnableDeals, 0) == 1;
  StillWinnable = Preferences::GetInt(kStillWinnable, 0) == 1;
  LeftHanded = Preferences::GetInt(kLeftHanded, 0) == 1;
  FourColour = Preferences::GetInt(kFourColour, 0) == 1;
  if (MatchStatistics* stats = MatchStatistics::instance)
    stats->SetNextScoreType(ScoringType, true);
  SaveStore();
  initLocale();
  loadCompleted = true;
}

// The store is a file the player can edit: a value that is no language of the game is
// never made part of a resource name. It stays stored (a later version may know it).
std::string DataManager::StoredLocale() {
  std::string stored = Preferences::GetString(kLocale, "");
  if (IsLanguageCode(stored)) return stored;
  host::Log::Error("The stored Locale \"" + stored +
                   "\" is not a language of the game; English is used");
  return "en";
}

void DataManager::initLocale() {
  LocalizationManager::instance()->LoadLocalizedText(LocalizationManager::kFilePrefix + Locale);
  for (LocalizedText* text : host::FindObjectsOfType<LocalizedText>()) text->UpdateLocale();
}

void DataManager::SetSoundEnabled(int value) {
  SoundEnabled = value;
  Preferences::SetInt(kSoundEnabled, value);
  SaveStore();
}

void DataManager::ToggleDraw(int type) {
  Draw3 = type;
  if (MatchStatistics* stats = MatchStatistics::instance) stats->isDraw3 = type == 1;
  Preferences::SetInt(kDraw3, type);
  SaveStore();
}

void DataManager::UpdateFullscreen() {
  host::Device::SetFullScreen(Fullscreen == 1);
}

void DataManager::SetFullscreen(int type) {
  Fullscreen = type != 0 ? 1 : 0;
  Preferences::SetInt(kFullscreen, Fullscreen);
  SaveStore();
  UpdateFullscreen();
}

void DataManager::UpdateBackground(int type) {
  if (type < 0 || type > 2) type = 0;
  BoardType = type;
  Preferences::SetInt(kBoardType, type);
  SaveStore();
}

void DataManager::FinishRateme() {
  RatemeCount = 1;
  Preferences::SetInt(kRateme, 1);
  SaveStore();
}

void DataManager::UpdateLocale(const std::string& key) {
  if (key == Locale) return;
  if (!IsLanguageCode(key)) {
    host::Log::Error("Locale: \"" + key + "\" is not a language of the game");
    return;
  }
  Locale = key;
  Preferences::SetString(kLocale, key);
  SaveStore();
  LocalizationManager::instance()->LoadLocalizedText(LocalizationManager::kFilePrefix + key);
  for (LocalizedText* text : host::FindObjectsOfType<LocalizedText>()) text->UpdateLocale();
  for (BasePanel* panel : host::FindObjectsOfType<BasePanel>()) panel->UpdateLocaleText();
}

void DataManager::SetScoringType(ScoreType type) {
  ScoringType = type == ScoreType::vegas ? ScoreType::vegas : ScoreType::normal;
  Preferences::SetInt(kScoringType, static_cast<int>(ScoringType));
  SaveStore();
  if (MatchStatistics* stats = MatchStatistics::instance)
    stats->SetNextScoreType(ScoringType, false);
}

void DataManager::SetWinnableDeals(bool on) {
  WinnableDeals = on;
  Preferences::SetInt(kWinnableDeals, on ? 1 : 0);
  SaveStore();
}

void DataManager::SetStillWinnable(bool on) {
  StillWinnable = on;
  Preferences::SetInt(kStillWinnable, on ? 1 : 0);
  SaveStore();
}

void DataManager::SetLeftHanded(bool on) {
  LeftHanded = on;
  Preferences::SetInt(kLeftHanded, on ? 1 : 0);
  SaveStore();
  ApplyBoardLook();
}

void DataManager::SetFourColour(bool on) {
  FourColour = on;
  Preferences::SetInt(kFourColour, on ? 1 : 0);
  SaveStore();
  ApplyBoardLook();
}

void DataManager::ApplyBoardLook() const {
  if (auto* fit = host::FindObjectOfType<ScreenFit>(true)) fit->SetLeftHanded(LeftHanded);
  for (Card* card : host::FindObjectsOfType<Card>(true)) card->SetFourColour(FourColour);
}

Statistics& DataManager::CurrentRecord(bool& draw3) {
  draw3 = MatchStatistics::instance && MatchStatistics::instance->isDraw3;
  return draw3 ? Stat3card : Stat1card;
}

void DataManager::WriteStatistics(bool draw3) {
  Preferences::SetString(draw3 ? kStat3card : kStat1card, (draw3 ? Stat3card : Stat1card).ToJson());
  SaveStore();
}

namespace {

// Before the win's figures enter the bests: the deal in play becomes the deal of every best
// it beats. A best that is only equalled keeps the deal that set it first.
void NoteBestDeals(Statistics& s, float elapsed, int score, int moves) {
  const bool firstWin = s.winCount == 1;
  const std::optional<std::uint32_t> deal =
      BoardManager::instance ? BoardManager::instance->dealNumber : std::nullopt;
  if (firstWin || moves < s.bestMove || s.bestMove == 0) s.bestMoveDeal = deal;
  if (firstWin || elapsed < s.bestTime || s.bestTime == 0) s.bestTimeDeal = deal;
  if (firstWin || score > s.bestScore) s.bestScoreDeal = deal;
}

}  // namespace

void DataManager::AddWinGame(float elapsed) {
  const MatchStatistics* stats = MatchStatistics::instance;
  const int score = stats ? stats->score() : 0;
  const int moves = stats ? stats->moves() : 0;
  bool draw3 = false;
  Statistics& s = CurrentRecord(draw3);
  s.winCount = Statistics::Add(s.winCount, 1);
  s.totalPlayTime = Statistics::AddSeconds(s.totalPlayTime, elapsed);
  s.totalScore = Statistics::Add(s.totalScore, score);
  s.totalMove = Statistics::Add(s.totalMove, moves);
  s.currStreak = Statistics::Add(s.currStreak, 1);
  NoteBestDeals(s, elapsed, score, moves);
  s.bestMove = std::min(moves, s.bestMove);
  if (s.bestMove == 0) s.bestMove = moves;
  s.bestTime = std::min(elapsed, s.bestTime);
  if (s.bestTime == 0) s.bestTime = elapsed;
  s.bestScore = std::max(score, s.bestScore);
  s.bestStreak = std::max(s.currStreak, s.bestStreak);
  WriteStatistics(draw3);
}

void DataManager::AddLostGame(float) {
  bool draw3 = false;
  Statistics& s = CurrentRecord(draw3);
  s.loseCount = Statistics::Add(s.loseCount, 1);
  s.currStreak = 0;
  WriteStatistics(draw3);
}

int DataManager::GetPlayCount() const {
  const bool draw3 = MatchStatistics::instance && MatchStatistics::instance->isDraw3;
  const Statistics& s = draw3 ? Stat3card : Stat1card;
  return s.winCount + s.loseCount;
}

void DataManager::ResetStatistics(int drawType) {
  const bool draw3 = drawType == 1;
  (draw3 ? Stat3card : Stat1card).ResetStat();
  WriteStatistics(draw3);
}

std::string DataManager::parseLanguageCode() {
  static const std::pair<const char*, const char*> kCodes[] = {
      {"French", "fr"},     {"German", "de"},  {"Spanish", "es"},  {"Turkish", "tr"},
      {"Indonesian", "id"}, {"Italian", "it"}, {"Japanese", "jp"}, {"Korean", "kr"},
      {"Portuguese", "pt"}, {"Russian", "ru"}};
  const std::string language = host::Device::systemLanguage();
  for (const auto& [name, code] : kCodes)
    if (language == name) return code;
  return "en";
}
