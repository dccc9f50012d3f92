#include "settings/setting_panel.h"

#include "board/board_manager.h"
#include "board/stock.h"
#include "host/behaviour.h"
#include "scoring/match_statistics.h"
#include "scoring/reset_statistics.h"
#include "settings/background_manager.h"
#include "settings/data_manager.h"
#include "settings/language_codes.h"
#include "settings/localized_strings.h"
#include "ui/confirm_panel.h"
#include "ui/reset_game_panel.h"
#include "ui/ui_manager.h"

namespace {

// 0 and 1 swap; any other stored value flips by its lowest bit (even reads as off).
int Flipped(int value) {
  return (value & 1) == 0 ? 1 : 0;
}

// An on-off switch of the settings: the stored flag flips and the switch's picture follows.
void FlipSwitch(bool DataManager::*flag, void (DataManager::*set)(bool), ToggleImage* shown) {
  DataManager* data = DataManager::instance();
  (data->*set)(!(data->*flag));
  if (shown) shown->UpdateState(data->*flag ? 1 : 0);
}

}  // namespace

void SettingPanel::OnEnable() {
  BasePanel::OnEnable();
  if (UIManager::instance) UIManager::instance->AddPopup(this);
  if (goFullscreen) goFullscreen->SetActive(true);
  const DataManager* data = DataManager::instance();
  if (toggleFullscreen) toggleFullscreen->UpdateState(data->Fullscreen);
  if (toggleSound) toggleSound->UpdateState(data->SoundEnabled);
  if (toggleBackground) toggleBackground->UpdateState(data->BoardType);
  UpdateLocaleText();
  if (toggleWinnableDeals) toggleWinnableDeals->UpdateState(data->WinnableDeals ? 1 : 0);
  if (toggleStillWinnable) toggleStillWinnable->UpdateState(data->StillWinnable ? 1 : 0);
  if (toggleLeftHanded) toggleLeftHanded->UpdateState(data->LeftHanded ? 1 : 0);
  if (toggleFourColour) toggleFourColour->UpdateState(data->FourColour ? 1 : 0);
}

// Takes effect from the next deal; the game in progress stays as it was dealt.
void SettingPanel::OnButtonWinnableDeals() {
  FlipSwitch(&DataManager::WinnableDeals, &DataManager::SetWinnableDeals, toggleWinnableDeals);
}

void SettingPanel::OnButtonStillWinnable() {
  FlipSwitch(&DataManager::StillWinnable, &DataManager::SetStillWinnable, toggleStillWinnable);
}

void SettingPanel::OnButtonLeftHanded() {
  FlipSwitch(&DataManager::LeftHanded, &DataManager::SetLeftHanded, toggleLeftHanded);
}

void SettingPanel::OnButtonFourColour() {
  FlipSwitch(&DataManager::FourColour, &DataManager::SetFourColour, toggleFourColour);
}

void SettingPanel::OnButtonDealNumber() {
  if (dealNumberPanel) dealNumberPanel->SetActive(true);
}

// The record of the mode being played, after the question; the question names the mode.
void SettingPanel::OnButtonResetStatistics() {
  if (!confirmPanel) return;
  confirmPanel->ActionOk = [] {
    const MatchStatistics* stats = MatchStatistics::instance;
    ResetStatistics::ResetRecord(stats && stats->isDraw3 ? 1 : 0);
  };
  if (UIManager::instance) UIManager::instance->OpenPanel(confirmPanel->node());
}

void SettingPanel::UpdateLocaleText() {
  if (txtDraw)
    txtDraw->text =
        LocalizedString(DataManager::instance()->Draw3 == 1 ? "lo_threecard" : "lo_onecard");
  if (txtLanguage) txtLanguage->text = LanguageOwnName(DataManager::instance()->Locale);
  ShowScoring();
}

void SettingPanel::OnButtonSound() {
  const int next = Flipped(DataManager::instance()->SoundEnabled);
  DataManager::instance()->SetSoundEnabled(next);
  if (toggleSound) toggleSound->UpdateState(next);
}

void SettingPanel::OnButtonFullscreen() {
  const int next = Flipped(DataManager::instance()->Fullscreen);
  DataManager::instance()->SetFullscreen(next);
  if (toggleFullscreen) toggleFullscreen->UpdateState(next);
}

// The design shows the computed index even when it was out of range (a stored 7 makes 8,
// stored as 0): the board and the picture follow what was stored, so a press always shows
// a background.
void SettingPanel::OnButtonBackground() {
  DataManager* data = DataManager::instance();
  int next = data->BoardType + 1;
  if (next == 3) next = 0;
  data->UpdateBackground(next);
  if (BackgroundManager::instance) BackgroundManager::instance->SetBackground(data->BoardType);
  if (toggleBackground) toggleBackground->UpdateState(data->BoardType);
}

void SettingPanel::OnButtonDraw() {
  const MatchStatistics* stats = MatchStatistics::instance;
  if (!stats || !stats->GameStart) {
    DataManager::instance()->ToggleDraw(Flipped(DataManager::instance()->Draw3));
    // The game on the board has not begun: it is now played in the other mode, with its
    // passes through the stock.
    if (BoardManager::instance && BoardManager::instance->stock)
      BoardManager::instance->stock->ResetStockLimit();
    UpdateLocaleText();
    return;
  }
  if (!resetConfirm) return;
  host::BehaviourRef<SettingPanel> self(this);
  resetConfirm->ActionResetOk = [self] {
    if (SettingPanel* panel = self.get()) panel->drawTypeChanged();
  };
  resetConfirm->node()->SetActive(true);
}

void SettingPanel::drawTypeChanged() {
  DataManager::instance()->ToggleDraw(Flipped(DataManager::instance()->Draw3));
  UpdateLocaleText();
  if (BoardManager::instance) BoardManager::instance->NewGameByDrawTypeChainging();
}

void SettingPanel::OnButtonScoring() {
  DataManager* data = DataManager::instance();
  data->SetScoringType(data->ScoringType == ScoreType::vegas ? ScoreType::normal
                                                             : ScoreType::vegas);
  ShowScoring();
}

// The mode chosen, and a note while the game in progress still plays the other one.
void SettingPanel::ShowScoring() {
  if (!txtScoring) return;
  const ScoreType chosen = DataManager::instance()->ScoringType;
  const std::string mode = LocalizedString(chosen == ScoreType::vegas ? "lo_vegas" : "lo_standard");
  const MatchStatistics* stats = MatchStatistics::instance;
  txtScoring->text =
      stats && stats->scoreType != chosen ? LocalizedFormat("lo_nextdeal", {mode}) : mode;
}
