// The state line's keys of the screen and the keyboard: the screen's size and the layout the
// board took for it, where each pile's top card is drawn (screen pixels, for window tests
// that read screenshots), and where the keyboard's focus is.

#include "app/state_sections.h"
#include "host/engine.h"
#include "host/input.h"
#include "interaction/card.h"
#include "ui/board_layout.h"
#include "ui/control_focus.h"
#include "ui/keyboard_play.h"
#include "ui/screen_fit.h"

namespace app {
namespace {

const char* const kPiles[] = {
    "Stock",    "Waste",    "Foundation0", "Foundation1", "Foundation2", "Foundation3", "Tableau0",
    "Tableau1", "Tableau2", "Tableau3",    "Tableau4",    "Tableau5",    "Tableau6"};

StateJson ScreenPoint(host::Vec3 world) {
  const host::Vec2 p = host::Camera::WorldToScreenPoint(world);
  return {p.x, p.y};
}

// The top card's centre, or the pile's own when it holds none.
host::Vec3 TopOf(const host::Node& pile) {
  for (auto it = pile.childList().rbegin(); it != pile.childList().rend(); ++it)
    if ((*it)->GetComponent<Card>()) return (*it)->position();
  return pile.position();
}

const bool screen = RegisterStateSection(StateRank::kAutocomplete + 70, [](StateJson& state) {
  const ScreenFit* fit = host::FindObjectOfType<ScreenFit>();
  if (!fit) return;
  const board_layout::Metrics& m = fit->metrics();
  StateJson out = {{"width", host::Device::screenWidth()},
                   {"height", host::Device::screenHeight()},
                   {"layout", m.shape == board_layout::Shape::Wide ? "wide" : "portrait"},
                   {"scale", m.scale},
                   {"boardScale", m.boardScale()}};
  StateJson tops = StateJson::object();
  for (const char* name : kPiles)
    if (const host::Node* pile = host::Engine::Current().Find(name, false))
      tops[name] = ScreenPoint(TopOf(*pile));
  out["tops"] = tops;
  if (const host::Node* pile = host::Engine::Current().Find("Tableau0", false)) {
    const host::WorldRect r = pile->worldRect();
    out["cardSize"] = {r.max.x - r.min.x, r.max.y - r.min.y};
  }
  state["screen"] = out;
});

const bool focus = RegisterStateSection(StateRank::kAutocomplete + 80, [](StateJson& state) {
  const KeyboardPlay* play = host::FindObjectOfType<KeyboardPlay>();
  const ControlFocus* controls = host::FindObjectOfType<ControlFocus>();
  if (!play || !controls) return;
  state["keyboardFocus"] = {{"control", controls->focused()},
                            {"row", play->row()},
                            {"column", play->column()},
                            {"depth", play->depth()},
                            {"holding", play->holding()}};
});

}  // namespace
}  // namespace app
