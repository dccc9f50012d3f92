#pragma once
// Game knowledge the driver asks for by hook, so the driver itself knows nothing of cards.
//
// A game-side file in app/ registers its hook once, at static initialisation:
//
//   static const bool registered = app::RegisterLandingPointHook(
//       [](const host::Node& target) -> std::optional<host::Vec3> { ... });
//
// `drag NAME TARGET` asks every hook, in registration order, where a dragged card lands on
// TARGET (world coordinates); the first answer wins. Without one the driver aims at the
// centre of the visible part of TARGET.

#include <functional>
#include <optional>

#include "host/math.h"
#include "host/node.h"

namespace app {

using LandingPointHook = std::function<std::optional<host::Vec3>(const host::Node& target)>;

// Returns true, so that it can initialise a static.
bool RegisterLandingPointHook(LandingPointHook hook);
std::optional<host::Vec3> LandingPointOf(const host::Node& target);

}  // namespace app
