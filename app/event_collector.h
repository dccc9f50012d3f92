#pragma once
// Gathers the analytics events the game sends, for the driver's `state` line.

#include <nlohmann/json.hpp>

namespace app {

class EventCollector {
 public:
  EventCollector();
  ~EventCollector();
  EventCollector(const EventCollector&) = delete;
  EventCollector& operator=(const EventCollector&) = delete;

  // The events sent since the previous call, oldest first.
  nlohmann::ordered_json Take();

 private:
  int listenerId_ = 0;
  nlohmann::ordered_json events_ = nlohmann::ordered_json::array();
};

}  // namespace app
