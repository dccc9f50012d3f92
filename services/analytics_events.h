#pragma once
// The one way the game sends an analytics event ("complete level", "show stat", "stat
// reset"). Every event goes through Send, which hands it to each route: the analytics
// service when there is one, the driver's record of events for its state line.

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct AnalyticsEvent {
  std::string name;
  std::vector<std::pair<std::string, double>> params;
};

class AnalyticsEvents {
 public:
  using Route = std::function<void(const AnalyticsEvent&)>;

  static void Send(const std::string& name,
                   std::vector<std::pair<std::string, double>> params = {});
  // Returns an id for RemoveRoute.
  static int AddRoute(Route route);
  static void RemoveRoute(int id);
};
