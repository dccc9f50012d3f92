#include "app/event_collector.h"

#include <utility>

#include "services/analytics.h"

namespace app {

EventCollector::EventCollector() {
  listenerId_ = Analytics::AddListener(
      [this](const AnalyticsEvent& event) { events_.push_back(EventJson(event)); });
}

EventCollector::~EventCollector() {
  Analytics::RemoveListener(listenerId_);
}

nlohmann::ordered_json EventCollector::Take() {
  return std::exchange(events_, nlohmann::ordered_json::array());
}

}  // namespace app
