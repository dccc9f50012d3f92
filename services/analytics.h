#pragma once
// The analytics event sink: the one way the game sends a named event. Every event goes to
// the listeners (the driver's state line), to the debug log, and to the outside analytics
// service when one is configured: a behaviour deriving from AnalyticsService, on a node of
// the outside services.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/behaviour.h"

struct AnalyticsParameter {
  std::string name;
  float value = 0;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
};

// {"name": ..., "params": {...}}; "params" only when the event has some.
nlohmann::ordered_json EventJson(const AnalyticsEvent& event);

// An outside analytics service.
class AnalyticsService : public host::Behaviour {
 public:
  virtual void RecordEvent(const AnalyticsEvent& event) = 0;
};

class Analytics {
 public:
  static void SendEvent(const std::string& name, std::vector<AnalyticsParameter> parameters = {});

  using Listener = std::function<void(const AnalyticsEvent&)>;
  static int AddListener(Listener listener);  // returns an id for RemoveListener
  static void RemoveListener(int id);
};
