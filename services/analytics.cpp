#include "services/analytics.h"

#include <map>
#include <utility>

#include "host/engine.h"
#include "services/debug_log.h"

namespace {

struct Listeners {
  std::map<int, Analytics::Listener> byId;
  int nextId = 0;
};

Listeners& TheListeners() {
  static Listeners listeners;
  return listeners;
}

}  // namespace

nlohmann::ordered_json EventJson(const AnalyticsEvent& event) {
  nlohmann::ordered_json json = {{"name", event.name}};
  if (event.parameters.empty()) return json;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& p : event.parameters) params[p.name] = p.value;
  json["params"] = std::move(params);
  return json;
}

void Analytics::SendEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
  const AnalyticsEvent event{name, std::move(parameters)};
  // A copy: a listener may remove itself.
  const auto listeners = TheListeners().byId;
  for (const auto& [id, listener] : listeners) listener(event);
  DebugLog::Write("Analytics event " + EventJson(event).dump());
  if (!host::Engine::HasCurrent()) return;
  if (auto* service = host::FindObjectOfType<AnalyticsService>(true)) service->RecordEvent(event);
}

int Analytics::AddListener(Listener listener) {
  Listeners& l = TheListeners();
  l.byId[l.nextId] = std::move(listener);
  return l.nextId++;
}

void Analytics::RemoveListener(int id) {
  TheListeners().byId.erase(id);
}
