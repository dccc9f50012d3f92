#include "host/node_parts.h"

#include "host/button.h"
#include "host/fade_group.h"
#include "host/graphic.h"
#include "host/image.h"
#include "host/particle_system.h"
#include "host/text_label.h"

namespace host {

void NodeParts::Add(const Behaviour& b) {
  if (auto* g = dynamic_cast<const FadeGroup*>(&b)) fadeGroups.push_back(g);
  if (auto* g = dynamic_cast<const Graphic*>(&b)) graphics.push_back(g);
  if (auto* s = dynamic_cast<const Selectable*>(&b)) selectables.push_back(s);
  if (auto* img = dynamic_cast<const Image*>(&b))
    drawn.push_back({.image = img});
  else if (auto* label = dynamic_cast<const TextLabel*>(&b))
    drawn.push_back({.label = label});
  else if (auto* ps = dynamic_cast<const ParticleSystem*>(&b))
    drawn.push_back({.particles = ps});
}

}  // namespace host
