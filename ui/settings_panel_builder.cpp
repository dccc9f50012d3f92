#include <string>

#include "host/behaviour.h"
#include "host/resources.h"
#include "settings/locale_panel.h"
#include "settings/setting_panel.h"
#include "settings/toggle_image.h"
#include "ui/confirm_panel.h"
#include "ui/deal_number_panel.h"
#include "ui/deals_builders.h"
#include "ui/game_layout.h"
#include "ui/panel_builders.h"
#include "ui/panel_frame.h"
#include "ui/reset_game_panel.h"
#include "ui/ui_manager.h"

namespace L = game_layout;
using host::Node;
using host::Vec2;
using scene_kit::AddImage;
using scene_kit::AddLabel;
using scene_kit::AddNode;

namespace {

// The caption inside a row's control.
constexpr Vec2 kCaptionSize{L::kRowButtonSize.x - 2 * L::kButtonTextInset, L::kRowButtonSize.y};

// One row of the box: its caption on the left, its control on the right.
struct Row {
  Node* row;
  Vec2 control;
};

Row AddRow(Node* box, const std::string& name, const std::string& captionKey, int index) {
  const Vec2 size = box->sizeDelta();
  const float top = size.y / 2 - L::kPanelPadding - L::kPanelTitleHeight;
  Node* row = AddNode(box, name + "Row", {size.x, L::kRowHeight},
                      {0, top - (index + 0.5f) * L::kRowHeight});
  const float half = (size.x - 2 * L::kPanelPadding) / 2;
  auto* label =
      scene_kit::AddLocalizedLabel(row, name + "Caption", {half, L::kRowHeight}, {-half / 2, 0},
                                   captionKey, L::kRowFontSize, L::kTitleColor);
  label->align = host::TextAlign::Left;
  return {row, {half - L::kRowButtonSize.x / 2, 0}};
}

// A wide button whose caption is the text of one of the given keys, one per state.
ToggleImage* AddTextToggle(Node* row, const std::string& name, Vec2 at,
                           std::initializer_list<const char*> states, host::Button*& button) {
  button =
      scene_kit::AddButton(row, name, L::kRowButtonSize, at, L::kButtonSprite, L::kButtonColor);
  auto* toggle = button->node()->AddComponent<ToggleImage>();
  int i = 0;
  for (const char* text : states)
    toggle->toggle.push_back(scene_kit::AddLocalizedLabel(
                                 button->node(), name + "State" + std::to_string(i++), kCaptionSize,
                                 {}, text, L::kButtonFontSize * 0.75f, L::kButtonTextColor)
                                 ->node());
  return toggle;
}

ConfirmPanel* BuildConfirmPanel(Node* parent, const scene_kit::Canvas& canvas) {
  PanelFrame frame{};
  auto* panel = AddPanel<ConfirmPanel>(parent, "ConfirmPanel", canvas, L::kPopupSize,
                                       "lo_resetstats_title", frame);
  panel->textMessage =
      AddLabel(frame.box, "ConfirmText", {L::kPopupSize.x - 2 * L::kPanelPadding, 140}, {0, 30}, "",
               L::kRowFontSize, L::kTitleColor);
  const float x = L::kPopupButtonSize.x / 2 + 20;
  const float y = -L::kPopupSize.y / 2 + L::kPanelPadding + L::kPopupButtonSize.y / 2 + 20;
  host::BehaviourRef<ConfirmPanel> ref(panel);
  auto close = [ref] {
    if (ConfirmPanel* p = ref.get(); p && UIManager::instance) UIManager::instance->ClosePanel(p);
  };
  scene_kit::AddTextButton(frame.box, "OkButton", L::kPopupButtonSize, {-x, y}, "lo_reset")
      ->AddListener([ref, close] {
        if (ConfirmPanel* p = ref.get()) p->OnButtonOk();
        close();
      });
  scene_kit::AddTextButton(frame.box, "CancelButton", L::kPopupButtonSize, {x, y}, "lo_cancel")
      ->AddListener(close);
  return panel;
}

ResetGamePanel* BuildResetGamePanel(Node* parent, const scene_kit::Canvas& canvas) {
  PanelFrame frame{};
  auto* panel = AddPanel<ResetGamePanel>(parent, "ResetGamePanel", canvas, L::kPopupSize,
                                         "lo_newgame_title", frame);
  panel->textMessage =
      AddLabel(frame.box, "ResetGameText", {L::kPopupSize.x - 2 * L::kPanelPadding, 140}, {0, 30},
               "", L::kRowFontSize, L::kTitleColor);
  const float x = L::kPopupButtonSize.x / 2 + 20;
  const float y = -L::kPopupSize.y / 2 + L::kPanelPadding + L::kPopupButtonSize.y / 2 + 20;
  host::BehaviourRef<ResetGamePanel> ref(panel);
  // Accepting deals again at once: both the question and the settings behind it close, so the
  // player sees the new deal (a new deal's reset empties the stack without hiding a panel).
  scene_kit::AddTextButton(frame.box, "OkButton", L::kPopupButtonSize, {-x, y}, "lo_ok")
      ->AddListener([ref] {
        if (ResetGamePanel* p = ref.get()) p->OnButtonOk();
        if (UIManager::instance) UIManager::instance->CloseAllPanels();
      });
  scene_kit::AddTextButton(frame.box, "CancelButton", L::kPopupButtonSize, {x, y}, "lo_cancel")
      ->AddListener([ref] {
        if (ResetGamePanel* p = ref.get(); p && UIManager::instance)
          UIManager::instance->ClosePanel(p);
      });
  return panel;
}

template <class F>
void OnClick(host::Button* button, host::BehaviourRef<SettingPanel> ref, F call) {
  button->AddListener([ref, call] {
    if (SettingPanel* p = ref.get()) (p->*call)();
  });
}

}  // namespace

SettingPanel* BuildSettingPanel(Node* parent, const scene_kit::Canvas& canvas) {
  for (const char* icon : {L::kSoundOnIcon, L::kSoundOffIcon})
    host::Resources::RegisterSprite(icon, {96, 96});
  PanelFrame frame{};
  auto* panel = AddPanel<SettingPanel>(parent, "SettingPanel", canvas, L::kSettingsBoxSize,
                                       "lo_settings", frame);
  AddCloseButton(frame, panel);
  host::BehaviourRef<SettingPanel> ref(panel);

  Row sound = AddRow(frame.box, "Sound", "lo_sound", 0);
  auto* soundButton = scene_kit::AddButton(
      sound.row, "SoundButton", L::kMenuButtonSize,
      {sound.control.x + L::kRowButtonSize.x / 2 - L::kMenuButtonSize.x / 2, 0},
      L::kRoundButtonSprite, L::kButtonColor);
  panel->toggleSound = soundButton->node()->AddComponent<ToggleImage>();
  for (const char* icon : {L::kSoundOffIcon, L::kSoundOnIcon}) {
    Node* picture =
        AddNode(soundButton->node(),
                std::string("Sound") + (icon == L::kSoundOnIcon ? "On" : "Off"), L::kMenuIconSize);
    AddImage(picture, L::kButtonTextColor, icon);
    panel->toggleSound->toggle.push_back(picture);
  }
  OnClick(soundButton, ref, &SettingPanel::OnButtonSound);

  Row full = AddRow(frame.box, "Fullscreen", "lo_fullscreen", 1);
  panel->goFullscreen = full.row;
  host::Button* fullButton = nullptr;
  panel->toggleFullscreen =
      AddTextToggle(full.row, "FullscreenButton", full.control, {"lo_off", "lo_on"}, fullButton);
  OnClick(fullButton, ref, &SettingPanel::OnButtonFullscreen);

  Row board = AddRow(frame.box, "Background", "lo_board", 2);
  auto* boardButton = scene_kit::AddButton(board.row, "BackgroundButton", L::kRowButtonSize,
                                           board.control, L::kButtonSprite, L::kButtonColor);
  panel->toggleBackground = boardButton->node()->AddComponent<ToggleImage>();
  for (int i = 0; i < L::kBackgroundCount; ++i) {
    const std::string sprite = "UI/Background" + std::to_string(i);
    Node* swatch =
        AddNode(boardButton->node(), "BackgroundSwatch" + std::to_string(i), L::kSwatchSize);
    AddImage(swatch, host::Color::White(), sprite.c_str());
    panel->toggleBackground->toggle.push_back(swatch);
  }
  OnClick(boardButton, ref, &SettingPanel::OnButtonBackground);

  Row draw = AddRow(frame.box, "Draw", "lo_draw", 3);
  auto* drawButton = scene_kit::AddButton(draw.row, "DrawButton", L::kRowButtonSize, draw.control,
                                          L::kButtonSprite, L::kButtonColor);
  panel->txtDraw = AddLabel(drawButton->node(), "DrawText", kCaptionSize, {}, "",
                            L::kButtonFontSize * 0.75f, L::kButtonTextColor);
  OnClick(drawButton, ref, &SettingPanel::OnButtonDraw);

  Row scoring = AddRow(frame.box, "Scoring", "lo_scoring", 4);
  auto* scoringButton = scene_kit::AddButton(scoring.row, "ScoringButton", L::kRowButtonSize,
                                             scoring.control, L::kButtonSprite, L::kButtonColor);
  panel->txtScoring = AddLabel(scoringButton->node(), "ScoringText", kCaptionSize, {}, "",
                               L::kButtonFontSize * 0.6f, L::kButtonTextColor);
  OnClick(scoringButton, ref, &SettingPanel::OnButtonScoring);

  // The solver's two switches and the board's two looks, off and on.
  struct Switch {
    const char* name;
    const char* caption;
    void (SettingPanel::*pressed)();
    ToggleImage* SettingPanel::*shown;
  };
  const Switch switches[] = {
      {"WinnableDeals", "lo_winnabledeals", &SettingPanel::OnButtonWinnableDeals,
       &SettingPanel::toggleWinnableDeals},
      {"StillWinnable", "lo_stillwinnable", &SettingPanel::OnButtonStillWinnable,
       &SettingPanel::toggleStillWinnable},
      {"LeftHanded", "lo_lefthanded", &SettingPanel::OnButtonLeftHanded,
       &SettingPanel::toggleLeftHanded},
      {"FourColour", "lo_fourcolour", &SettingPanel::OnButtonFourColour,
       &SettingPanel::toggleFourColour}};
  int index = 5;
  for (const Switch& s : switches) {
    Row row = AddRow(frame.box, s.name, s.caption, index++);
    host::Button* button = nullptr;
    panel->*s.shown = AddTextToggle(row.row, std::string(s.name) + "Button", row.control,
                                    {"lo_off", "lo_on"}, button);
    OnClick(button, ref, s.pressed);
  }

  Row deal = AddRow(frame.box, "DealNumber", "lo_deal", index);
  auto* dealButton = scene_kit::AddTextButton(deal.row, "DealNumberButton", L::kRowButtonSize,
                                              deal.control, "lo_dealnumber");
  dealButton->node()
      ->FindChild("DealNumberButtonLabel")
      ->GetComponent<host::TextLabel>()
      ->fontSize = L::kButtonFontSize * 0.6f;
  OnClick(dealButton, ref, &SettingPanel::OnButtonDealNumber);

  Row language = AddRow(frame.box, "Language", "lo_language", index + 1);
  auto* languageButton = scene_kit::AddButton(language.row, "LanguageButton", L::kRowButtonSize,
                                              language.control, L::kButtonSprite, L::kButtonColor);
  panel->txtLanguage = AddLabel(languageButton->node(), "LanguageText", kCaptionSize, {}, "",
                                L::kButtonFontSize * 0.75f, L::kButtonTextColor);

  Row statistics = AddRow(frame.box, "Statistics", "lo_statistics", index + 2);
  auto* resetButton = scene_kit::AddTextButton(statistics.row, "ResetModeStatsButton",
                                               L::kRowButtonSize, statistics.control, "lo_reset");
  resetButton->node()
      ->FindChild("ResetModeStatsButtonLabel")
      ->GetComponent<host::TextLabel>()
      ->fontSize = L::kButtonFontSize * 0.75f;
  OnClick(resetButton, ref, &SettingPanel::OnButtonResetStatistics);

  panel->resetConfirm = BuildResetGamePanel(parent, canvas);
  panel->dealNumberPanel = BuildDealNumberPanel(parent, canvas)->node();
  panel->confirmPanel = BuildConfirmPanel(parent, canvas);
  host::NodeRef languages(BuildLocalePanel(parent, canvas)->node());
  languageButton->AddListener([languages] {
    if (Node* n = languages.get()) n->SetActive(true);
  });
  return panel;
}
