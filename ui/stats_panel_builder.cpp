#include <string>

#include "host/behaviour.h"
#include "scoring/reset_statistics.h"
#include "scoring/stat_panel.h"
#include "settings/custom_toggle.h"
#include "settings/localized_strings.h"
#include "ui/deal_number_label.h"
#include "ui/game_layout.h"
#include "ui/panel_builders.h"
#include "ui/panel_frame.h"
#include "ui/ui_manager.h"

namespace L = game_layout;
using host::Node;
using host::Vec2;
using scene_kit::AddImage;
using scene_kit::AddLabel;
using scene_kit::AddNode;

namespace {

CustomToggle* AddTab(Node* box, const std::string& name, const std::string& captionKey, float x,
                     float y) {
  host::Button* button =
      scene_kit::AddButton(box, name, L::kTabSize, {x, y}, L::kButtonSprite, L::kTabIdleColor);
  scene_kit::AddLocalizedLabel(button->node(), name + "Label",
                               {L::kTabSize.x - 2 * L::kButtonTextInset, L::kTabSize.y}, {},
                               captionKey, L::kRowFontSize, L::kTitleColor);
  auto* tab = button->node()->AddComponent<CustomToggle>();
  // The selected tab is lit: a bright bar along its bottom edge.
  Node* mark =
      AddNode(button->node(), name + "Mark", {L::kTabSize.x - 24, 8}, {0, -L::kTabSize.y / 2 + 8});
  AddImage(mark, L::kTabMarkColor);
  tab->goCheck = mark;
  host::BehaviourRef<CustomToggle> ref(tab);
  button->AddListener([ref] {
    if (CustomToggle* t = ref.get()) t->OnSelected();
  });
  return tab;
}

ResetStatistics* BuildResetStatistics(Node* parent, const scene_kit::Canvas& canvas,
                                      StatPanel* stats) {
  PanelFrame frame{};
  auto* panel = AddPanel<ResetStatistics>(parent, "ResetStatistics", canvas, L::kPopupSize,
                                          "lo_resetstats_title", frame);
  panel->statPanel = stats;
  panel->textMessage =
      AddLabel(frame.box, "ResetStatsText", {L::kPopupSize.x - 2 * L::kPanelPadding, 140}, {0, 30},
               "", L::kRowFontSize, L::kTitleColor);
  const float x = L::kPopupButtonSize.x / 2 + 20;
  const float y = -L::kPopupSize.y / 2 + L::kPanelPadding + L::kPopupButtonSize.y / 2 + 20;
  host::BehaviourRef<ResetStatistics> ref(panel);
  scene_kit::AddTextButton(frame.box, "OkButton", L::kPopupButtonSize, {-x, y}, "lo_reset")
      ->AddListener([ref] {
        ResetStatistics* p = ref.get();
        if (!p) return;
        p->OnButtonOk();
        if (UIManager::instance) UIManager::instance->ClosePanel(p);
      });
  scene_kit::AddTextButton(frame.box, "CancelButton", L::kPopupButtonSize, {x, y}, "lo_cancel")
      ->AddListener([ref] {
        if (ResetStatistics* p = ref.get(); p && UIManager::instance)
          UIManager::instance->ClosePanel(p);
      });
  return panel;
}

}  // namespace

StatPanel* BuildStatPanel(Node* parent, const scene_kit::Canvas& canvas) {
  PanelFrame frame{};
  auto* panel =
      AddPanel<StatPanel>(parent, "StatPanel", canvas, L::kStatsBoxSize, "lo_statistics", frame);
  AddCloseButton(frame, panel);
  const Vec2 box = L::kStatsBoxSize;
  const float tabsY = box.y / 2 - 2 * L::kPanelPadding - L::kPanelTitleHeight - L::kTabSize.y / 2;
  const float tabX = L::kTabSize.x / 2 + 8;
  panel->listToggle = {AddTab(frame.box, "Tab1Card", "lo_onecard", -tabX, tabsY),
                       AddTab(frame.box, "Tab3Card", "lo_threecard", tabX, tabsY)};

  struct Line {
    const char* name;
    const char* captionKey;
    host::TextLabel* StatPanel::*label;
    // The deal that set a best, shown small at the start of the value's half.
    host::TextLabel* StatPanel::*deal = nullptr;
  };
  const Line lines[] = {
      {"PlayCountText", "lo_gamesplayed", &StatPanel::playCount},
      {"WinCountText", "lo_gameswon", &StatPanel::winCount},
      {"LoseCountText", "lo_gameslost", &StatPanel::loseCount},
      {"WinRateText", "lo_winrate", &StatPanel::winRate},
      {"BestTimeText", "lo_besttime", &StatPanel::bestTime, &StatPanel::bestTimeDeal},
      {"AverageTimeText", "lo_averagetime", &StatPanel::averageTime},
      {"BestScoreText", "lo_bestscore", &StatPanel::bestScore, &StatPanel::bestScoreDeal},
      {"AverageScoreText", "lo_averagescore", &StatPanel::averageScore},
      {"BestMoveCountText", "lo_fewestmoves", &StatPanel::bestMoveCount, &StatPanel::bestMoveDeal},
      {"AverageMoveCountText", "lo_averagemoves", &StatPanel::averageMoveCount},
      {"BestWinningStreakText", "lo_beststreak", &StatPanel::bestWinningStreak},
      {"CurrWinningStreakText", "lo_currentstreak", &StatPanel::currWinningStreak},
  };
  const float width = box.x - 4 * L::kPanelPadding;
  const float top = tabsY - L::kTabSize.y / 2 - L::kPanelPadding;
  int i = 0;
  for (const Line& line : lines) {
    const float y = top - (i + 0.5f) * L::kStatRowHeight;
    Node* row =
        AddNode(frame.box, std::string(line.name) + "Row", {width, L::kStatRowHeight}, {0, y});
    // Every other row is lightly banded, so the eye follows a caption to its value.
    if (i % 2 == 0) AddImage(row, L::kStatBandColor);
    auto* caption = scene_kit::AddLocalizedLabel(
        row, std::string(line.name) + "Caption", {width / 2, L::kStatRowHeight},
        {-width / 4 + L::kPanelPadding / 2, 0}, line.captionKey, L::kStatFontSize,
        L::kCaptionColor);
    caption->align = host::TextAlign::Left;
    caption->bold = false;
    auto* value =
        AddLabel(row, line.name, {width / 2, L::kStatRowHeight},
                 {width / 4 - L::kPanelPadding / 2, 0}, "0", L::kStatFontSize, L::kTitleColor);
    value->align = host::TextAlign::Right;
    panel->*line.label = value;
    if (line.deal) {
      // Right-aligned just short of the widest value ("00:00:00", "1,234,567"), so neither
      // the caption nor the value runs under it.
      constexpr float kValueRoom = 190, kDealWidth = 175;
      const float right = width / 2 - L::kPanelPadding / 2 - kValueRoom;
      auto* deal =
          AddLabel(row, std::string(line.name) + "Deal", {kDealWidth, L::kStatRowHeight},
                   {right - kDealWidth / 2, 0}, "", L::kStatFontSize * 0.75f, L::kCaptionColor);
      deal->align = host::TextAlign::Right;
      deal->bold = false;
      panel->*line.deal = deal;
    }
    ++i;
  }

  ResetStatistics* reset = nullptr;
  const float resetY = -box.y / 2 + L::kPanelPadding + L::kPopupButtonSize.y / 2;
  // Between the records and the reset control: the deal in play, which can be dealt again
  // from its number.
  const float rowsBottom = top - i * L::kStatRowHeight;
  const float resetTop = resetY + L::kPopupButtonSize.y / 2;
  auto* deal =
      AddLabel(frame.box, "StatDealNumberText", {width, rowsBottom - resetTop},
               {0, (rowsBottom + resetTop) / 2}, "", L::kStatFontSize * 0.85f, L::kCaptionColor);
  auto* dealLabel = frame.box->AddComponent<DealNumberLabel>();
  dealLabel->text = deal;
  dealLabel->templateKey = "lo_thisdeal";
  auto* resetButton = scene_kit::AddTextButton(frame.box, "ResetStatsButton", L::kPopupButtonSize,
                                               {0, resetY}, "lo_reset");
  reset = BuildResetStatistics(parent, canvas, panel);
  host::NodeRef resetNode(reset->node());
  resetButton->AddListener([resetNode] {
    if (Node* n = resetNode.get()) n->SetActive(true);
  });
  return panel;
}
