#pragma once
// The settings: sound, full screen, board background, draw mode and scoring mode, winnable
// deals, the still-winnable indicator, the left-handed layout, the four-colour deck and the
// deal number panel. It keeps no state of its
// own and reads the preferences each time it opens.

#include "host/text_label.h"
#include "settings/toggle_image.h"
#include "ui/base_panel.h"

class ResetGamePanel;

class ConfirmPanel;
class SettingPanel : public BasePanel {
 public:
  ToggleImage* toggleSound = nullptr;
  ToggleImage* toggleFullscreen = nullptr;
  host::Node* goFullscreen = nullptr;
  host::TextLabel* txtDraw = nullptr;
  ResetGamePanel* resetConfirm = nullptr;
  ToggleImage* toggleBackground = nullptr;
  // The scoring mode the next deal uses.
  host::TextLabel* txtScoring = nullptr;
  ToggleImage* toggleWinnableDeals = nullptr;
  ToggleImage* toggleStillWinnable = nullptr;
  ToggleImage* toggleLeftHanded = nullptr;
  ToggleImage* toggleFourColour = nullptr;
  // "Deal number…" opens it over the settings.
  host::Node* dealNumberPanel = nullptr;
  // Asks before the statistics of the draw mode in play are zeroed; optional.
  ConfirmPanel* confirmPanel = nullptr;
  // The language's own name on the control that opens the language list.
  host::TextLabel* txtLanguage = nullptr;

  void OnButtonSound();
  void OnButtonFullscreen();
  void OnButtonBackground();
  void OnButtonDraw();
  void drawTypeChanged();
  void OnButtonScoring();
  void OnButtonWinnableDeals();
  void OnButtonStillWinnable();
  void OnButtonLeftHanded();
  void OnButtonFourColour();
  void OnButtonDealNumber();
  void OnButtonResetStatistics();
  void UpdateLocaleText() override;

 protected:
  void OnEnable() override;

 private:
  void ShowScoring();
};
