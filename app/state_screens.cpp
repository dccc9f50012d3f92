// The state line's lifetime statistics records, as the game holds them.

#include "app/state_sections.h"
#include "host/engine.h"
#include "settings/data_manager.h"

namespace app {

namespace {

StateJson RecordJson(const Statistics& s) {
  return StateJson::parse(s.ToJson());
}

// Only once the records are loaded; before that they are not the player's.
void FillStatisticsState(StateJson& state) {
  if (!host::Engine::HasCurrent()) return;
  const auto* data = host::FindObjectOfType<DataManager>(true);
  if (!data || !data->loadCompleted) return;
  state["statistics"] = {{"Stat1card", RecordJson(data->Stat1card)},
                         {"Stat3card", RecordJson(data->Stat3card)}};
}

const bool registered = RegisterStateSection(StateRank::kStatistics, FillStatisticsState);

}  // namespace

}  // namespace app
