#include "scoring/stat_panel.h"

#include <string>

#include "scoring/common.h"
#include "scoring/match_statistics.h"
#include "services/analytics.h"
#include "settings/data_manager.h"
#include "settings/localized_strings.h"
#include "ui/ui_manager.h"

namespace {

void Set(host::TextLabel* label, const std::string& text) {
  if (label) label->text = text;
}

std::string DealText(const std::optional<std::uint32_t>& deal) {
  return deal ? LocalizedFormat("lo_dealmark", {std::to_string(*deal)}) : "";
}

}  // namespace

void StatPanel::Awake() {
  BasePanel::Awake();
  host::BehaviourRef<StatPanel> self(this);
  for (CustomToggle* tab : listToggle)
    if (tab)
      tab->ActionItemSelected = [self](CustomToggle* item) {
        if (StatPanel* panel = self.get()) panel->updateToggleItem(item);
      };
}

void StatPanel::OnEnable() {
  BasePanel::OnEnable();
  Analytics::SendEvent("show stat");
  if (UIManager::instance) UIManager::instance->AddPopup(this);
  const bool draw3 = MatchStatistics::instance && MatchStatistics::instance->isDraw3;
  CustomToggle* shown = nullptr;
  for (size_t i = 0; i < listToggle.size(); ++i) {
    if (!listToggle[i]) continue;
    const bool selected = (i == 1) == draw3;
    listToggle[i]->SetSelected(selected);
    if (selected && !shown) shown = listToggle[i];
  }
  if (shown) shown->node()->SetAsLastSibling();
  UpdateStat();
}

void StatPanel::updateToggleItem(CustomToggle* item) {
  for (CustomToggle* tab : listToggle)
    if (tab) tab->SetSelected(tab == item);
  if (item) item->node()->SetAsLastSibling();
  UpdateStat();
}

int StatPanel::GetDrawType() const {
  return listToggle.empty() || !listToggle[0] || !listToggle[0]->isOn ? 1 : 0;
}

void StatPanel::UpdateStat() {
  DataManager* data = DataManager::instance();
  data->Ready();
  const Statistics& s = GetDrawType() == 0 ? data->Stat1card : data->Stat3card;
  const long long played = static_cast<long long>(s.winCount) + s.loseCount;
  if (played == 0) {
    setDefault();
    return;
  }
  const bool won = s.winCount != 0;
  Set(playCount, std::to_string(played));
  Set(winCount, std::to_string(s.winCount));
  Set(loseCount, std::to_string(s.loseCount));
  const int rate =
      static_cast<int>(static_cast<float>(s.winCount) / static_cast<float>(played) * 100.0f);
  Set(winRate, std::to_string(rate) + "%");
  Set(bestTime, Common::GetTimeInfo(s.bestTime));
  Set(averageTime,
      Common::GetTimeInfo(
          won ? static_cast<float>(static_cast<long long>(s.totalPlayTime / s.winCount)) : 0));
  Set(bestScore, won ? Common::FormatThousands(s.bestScore) : "0");
  Set(averageScore, won ? Common::FormatThousands(s.totalScore / s.winCount) : "0");
  Set(bestMoveCount, won ? Common::FormatThousands(s.bestMove) : "0");
  Set(averageMoveCount, won ? Common::FormatThousands(s.totalMove / s.winCount) : "0");
  Set(bestWinningStreak, std::to_string(s.bestStreak));
  Set(currWinningStreak, std::to_string(s.currStreak));
  Set(bestTimeDeal, won ? DealText(s.bestTimeDeal) : "");
  Set(bestScoreDeal, won ? DealText(s.bestScoreDeal) : "");
  Set(bestMoveDeal, won ? DealText(s.bestMoveDeal) : "");
}

void StatPanel::setDefault() {
  for (host::TextLabel* label :
       {playCount, winCount, loseCount, bestScore, averageScore, bestMoveCount, averageMoveCount,
        bestWinningStreak, currWinningStreak})
    Set(label, "0");
  Set(winRate, "0%");
  Set(bestTime, "00:00:00");
  Set(averageTime, "00:00:00");
  for (host::TextLabel* label : {bestTimeDeal, bestScoreDeal, bestMoveDeal}) Set(label, "");
}
