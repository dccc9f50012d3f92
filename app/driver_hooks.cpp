#include "app/driver_hooks.h"

#include <vector>

namespace app {

namespace {

std::vector<LandingPointHook>& Hooks() {
  static std::vector<LandingPointHook> hooks;
  return hooks;
}

}  // namespace

bool RegisterLandingPointHook(LandingPointHook hook) {
  Hooks().push_back(std::move(hook));
  return true;
}

std::optional<host::Vec3> LandingPointOf(const host::Node& target) {
  for (const auto& hook : Hooks())
    if (auto point = hook(target)) return point;
  return std::nullopt;
}

}  // namespace app
