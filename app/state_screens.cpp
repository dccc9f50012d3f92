// The state line's keys of the screens around the board: the analytics events sent since the
// previous line, and the lifetime statistics records as the game holds them.

#include <vector>

#include "app/state_sections.h"
#include "host/engine.h"
#include "services/analytics_events.h"
#include "settings/data_manager.h"

namespace app {

namespace {

std::vector<AnalyticsEvent>& Recorded() {
  static std::vector<AnalyticsEvent> events;
  return events;
}

const int route = AnalyticsEvents::AddRoute([](const AnalyticsEvent& e) { Recorded().push_back(e); });

void FillEventsState(StateJson& state) {
  StateJson events = StateJson::array();
  for (const AnalyticsEvent& e : Recorded()) {
    StateJson entry{{"name", e.name}};
    if (!e.params.empty()) {
      StateJson params = StateJson::object();
      for (const auto& [key, value] : e.params) params[key] = value;
      entry["params"] = std::move(params);
    }
    events.push_back(std::move(entry));
  }
  Recorded().clear();
  state["events"] = std::move(events);
}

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

const bool registered = RegisterStateSection(StateRank::kEvents, FillEventsState) &&
                        RegisterStateSection(StateRank::kStatistics, FillStatisticsState);

}  // namespace

}  // namespace app
