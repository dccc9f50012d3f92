#pragma once
// Where `drag NAME TARGET` lands on a pile: where the pile's next card would lie, or the
// pile itself when empty; on a card, its centre.

#include <optional>

#include "host/math.h"
#include "host/node.h"

namespace app {

// World coordinates; nothing for a node that is neither a pile nor a card.
std::optional<host::Vec3> BoardLandingPoint(const host::Node& target);

}  // namespace app
