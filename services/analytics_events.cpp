#include "services/analytics_events.h"

#include <map>

namespace {

std::map<int, AnalyticsEvents::Route>& Routes() {
  static std::map<int, AnalyticsEvents::Route> routes;
  return routes;
}

}  // namespace

void AnalyticsEvents::Send(const std::string& name,
                           std::vector<std::pair<std::string, double>> params) {
  const AnalyticsEvent event{name, std::move(params)};
  // A copy: a route may add or remove routes.
  const auto routes = Routes();
  for (const auto& [id, route] : routes)
    if (route) route(event);
}

int AnalyticsEvents::AddRoute(Route route) {
  static int next = 0;
  Routes()[++next] = std::move(route);
  return next;
}

void AnalyticsEvents::RemoveRoute(int id) {
  Routes().erase(id);
}
