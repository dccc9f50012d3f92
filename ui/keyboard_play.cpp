#include "ui/keyboard_play.h"

#include <string>

#include "board/drop_zone.h"
#include "host/engine.h"
#include "host/image.h"
#include "host/pointer_events.h"
#include "host/resources.h"
#include "interaction/card.h"
#include "ui/board_layout.h"
#include "ui/control_focus.h"
#include "ui/screen_fit.h"

namespace {

constexpr int kColumns = 7;
constexpr int kTopGap = 4;               // the empty place between the foundations and the waste
constexpr float kLiftPastThreshold = 6;  // screen pixels beyond the event system's drag threshold
constexpr float kMarkerGrowth = 1.12f;
constexpr float kSearchStep = 4, kSearchReach = 240;  // screen pixels

bool LeftHanded() {
  const ScreenFit* fit = host::FindObjectOfType<ScreenFit>();
  return fit && fit->leftHanded();
}

// The pile at that column of the screen.
std::string PileName(int row, int column) {
  if (row == 1) return "Tableau" + std::to_string(column);
  column = board_layout::TopRowColumn(column, LeftHanded());
  if (column < 4) return "Foundation" + std::to_string(column);
  return column == 5 ? "Waste" : "Stock";
}

// The top row's empty place on the screen.
int TopGap() {
  return board_layout::TopRowColumn(kTopGap, LeftHanded());
}

host::Vec2 ScreenOf(host::Vec3 world) {
  return host::Camera::WorldToScreenPoint(world);
}

// A point of the card a click reaches: its middle, or, on a card others lie on, the strip
// of it that shows above them.
host::Vec2 VisiblePartOf(const host::Node& card) {
  const host::Vec2 middle = ScreenOf(card.position());
  for (float up = 0; up <= kSearchReach; up += kSearchStep) {
    const host::Vec2 p{middle.x, middle.y - up};
    const host::Node* top = host::EventSystem::RaycastTop(p);
    if (top && top->IsChildOf(&card)) return p;
  }
  return middle;
}

}  // namespace

void KeyboardPlay::Start() {
  host::Node* parent = node()->parent() ? node()->parent() : node();
  host::Node* marker = parent->AddChild(host::Node::Create("KeyboardFocus"));
  auto* image = marker->AddComponent<host::Image>();
  image->sprite = host::Resources::LoadSprite("UI/Highlight");
  image->color = host::Color::FromRgb(0xffd54a);
  image->raycastTarget = false;  // never in the way of the pointer it drives
  marker->SetActive(false);
  marker_ = marker->shared_from_this();
}

host::Node* KeyboardPlay::FocusedPile() const {
  return host::Engine::Current().Find(PileName(row_, column_));
}

int KeyboardPlay::FaceUpCount() const {
  host::Node* pile = FocusedPile();
  int count = 0;
  if (!pile) return 0;
  const auto& cards = pile->childList();
  for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
    const Card* card = (*it)->GetComponent<Card>();
    if (!card) continue;
    if (card->isReversed()) break;
    ++count;
  }
  return count;
}

Card* KeyboardPlay::FocusedCard() const {
  host::Node* pile = FocusedPile();
  if (!pile) return nullptr;
  int skip = row_ == 1 ? depth_ : 0;
  const auto& cards = pile->childList();
  for (auto it = cards.rbegin(); it != cards.rend(); ++it)
    if (Card* card = (*it)->GetComponent<Card>(); card && skip-- == 0) return card;
  return nullptr;
}

host::Vec2 KeyboardPlay::FocusPoint() const {
  host::Node* pile = FocusedPile();
  if (!pile) return {};
  if (holding_) {  // where the pile's next card would land
    auto* zone = pile->GetComponent<DropZone>();
    const Card* top = zone ? zone->LastCard() : nullptr;
    if (!top) return ScreenOf(pile->position());
    return ScreenOf(zone->CalculatePosition(top->size.y) + pile->position());
  }
  const Card* card = FocusedCard();
  return card ? VisiblePartOf(*card->node()) : ScreenOf(pile->position());
}

void KeyboardPlay::Walk(host::Key key) {
  using host::Key;
  if (key == Key::Left || key == Key::Right) {
    const int step = key == Key::Left ? kColumns - 1 : 1;
    do column_ = (column_ + step) % kColumns;
    while (row_ == 0 && column_ == TopGap());
    depth_ = 0;
  } else if (key == Key::Up) {
    // Up the face-up run of a tableau first, then to the row above.
    if (row_ == 1 && !holding_ && depth_ + 1 < FaceUpCount()) {
      ++depth_;
    } else if (row_ == 1) {
      row_ = 0;
      depth_ = 0;
      if (column_ == TopGap()) column_ = TopGap() + 1;
    }
  } else if (key == Key::Down) {
    if (row_ == 1 && depth_ > 0) {
      --depth_;
    } else if (row_ == 0) {
      row_ = 1;
    }
  }
  if (holding_) Queue(host::InputEvent::Type::PointerMove, FocusPoint());
}

void KeyboardPlay::Act() {
  using T = host::InputEvent::Type;
  if (holding_) {
    const host::Vec2 at = FocusPoint();
    Queue(T::PointerMove, at);
    Queue(T::PointerUp, at);
    holding_ = false;
    depth_ = 0;
    return;
  }
  if (row_ == 0 && PileName(row_, column_) == "Stock") {
    const host::Vec2 at = FocusPoint();
    Queue(T::PointerDown, at);
    Queue(T::PointerUp, at);
    return;
  }
  const Card* card = FocusedCard();
  if (!card || card->isReversed()) return;
  const host::Vec2 at = FocusPoint();
  Queue(T::PointerDown, at);
  Queue(T::PointerMove, {at.x, at.y + host::EventSystem::DragThreshold() + kLiftPastThreshold});
  holding_ = true;
}

void KeyboardPlay::Queue(host::InputEvent::Type type, host::Vec2 screen) {
  host::InputEvent e;
  e.type = type;
  e.screen = screen;
  pending_.push_back(e);
}

void KeyboardPlay::ShowFocus() {
  auto marker = marker_.lock();
  if (!marker) return;
  marker->SetActive(shown_);
  if (!shown_) return;
  host::Node* pile = FocusedPile();
  const Card* card = holding_ ? nullptr : FocusedCard();
  const host::Node* over = card ? card->node() : pile;
  if (!over) return;
  marker->SetSizeDelta(over->sizeDelta() * kMarkerGrowth);
  host::Vec3 at = over->position();
  if (holding_ && pile) {
    auto* zone = pile->GetComponent<DropZone>();
    const Card* top = zone ? zone->LastCard() : nullptr;
    if (top) at = zone->CalculatePosition(top->size.y) + pile->position();
  }
  marker->SetPosition(at);
}

void KeyboardPlay::Update() {
  using host::Input;
  using host::Key;
  if (!pending_.empty()) {
    host::Engine::Current().PushInput(pending_.front());
    pending_.pop_front();
  } else if (Input::GetMouseButtonDown(0) && !holding_) {
    shown_ = false;  // the mouse took over
  }
  for (Key key : {Key::Left, Key::Right, Key::Up, Key::Down})
    if (Input::GetKeyDown(key)) {
      shown_ = true;
      Walk(key);
    }
  // Enter belongs to a control that holds the focus (Tab); Space is always the board's.
  const auto* controls = node()->GetComponent<ControlFocus>();
  const bool enterIsOurs = !(controls && controls->hasFocus());
  if (Input::GetKeyDown(Key::Space) || (enterIsOurs && Input::GetKeyDown(Key::Enter))) {
    shown_ = true;
    if (pending_.empty()) Act();
  }
  ShowFocus();
}
