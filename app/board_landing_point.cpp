#include "app/board_landing_point.h"

#include "app/driver_hooks.h"
#include "board/drop_zone.h"
#include "interaction/card.h"

namespace app {

std::optional<host::Vec3> BoardLandingPoint(const host::Node& target) {
  if (auto* zone = target.GetComponent<DropZone>()) {
    const Card* top = zone->LastCard();
    if (!top) return target.position();
    return zone->CalculatePosition(top->size.y) + target.position();
  }
  if (target.GetComponent<Card>()) return target.position();
  return std::nullopt;
}

namespace {
const bool registered = RegisterLandingPointHook(BoardLandingPoint);
}  // namespace

}  // namespace app
