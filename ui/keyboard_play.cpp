#include "ui/keyboard_play.h"

#include <string>

#include "board/drop_zone.h"
#include "host/engine.h"
#include "host/image.h"
#include "host/pointer_events.h"
#include "host/resources.h"
#include "interaction/card.h"
#include "ui/board_layout.h"
#include "ui/key_pointer.h"
#include "ui/screen_fit.h"

namespace {

constexpr int kColumns = 7;
constexpr int kTopGap = 4;               // the empty place between the foundations and the waste
constexpr float kLiftPastThreshold = 6;  // screen pixels beyond the event system's drag threshold
constexpr float kMarkerGrowth = 1.12f;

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

}  // namespace

void KeyboardPlay::Start() {
  pointer_ = GetComponent<KeyPointer>();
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

host::Vec2 KeyboardPlay::DropPoint() const {
  host::Node* pile = FocusedPile();
  if (!pile) return {};
  auto* zone = pile->GetComponent<DropZone>();
  const Card* top = zone ? zone->LastCard() : nullptr;
  if (!top) return ScreenOf(pile->position());
  return ScreenOf(zone->CalculatePosition(top->size.y) + pile->position());
}

void KeyboardPlay::Walk(host::Key key) {
  using host::Key;
  shown_ = true;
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
  if (holding_ && pointer_) pointer_->MoveTo(DropPoint());
}

void KeyboardPlay::Act() {
  shown_ = true;
  if (!pointer_ || !pointer_->idle()) return;
  if (holding_) {
    const host::Vec2 at = DropPoint();
    pointer_->MoveTo(at);
    pointer_->Release(at);
    holding_ = false;
    depth_ = 0;
    return;
  }
  host::Node* pile = FocusedPile();
  if (row_ == 0 && pile && pile->name() == "Stock") {
    if (auto at = pointer_->Reach(*pile)) pointer_->Tap(*at);
    return;
  }
  Card* card = FocusedCard();
  if (!card || card->isReversed()) return;
  const auto at = pointer_->Reach(*card->node());
  if (!at) return;
  pointer_->Press(*at);
  pointer_->MoveTo({at->x, at->y + host::EventSystem::DragThreshold() + kLiftPastThreshold});
  holding_ = true;
  lifted_ = card->node();
  liftedAt_ = *at;
}

// A drag the board refused (it was busy or held) or ended (a new deal, the application
// paused) leaves the keys holding nothing: the pointer is let go where it was pressed, as a
// finger would lift.
void KeyboardPlay::LetGoOfARefusedCard() {
  if (!holding_ || !pointer_ || !pointer_->idle()) return;
  const host::Node* card = lifted_.get();
  const auto* draggable = card ? card->GetComponent<Card>() : nullptr;
  if (draggable && draggable->isOnDrag) return;
  pointer_->Release(liftedAt_);
  holding_ = false;
  depth_ = 0;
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
  if (host::Input::GetMouseButtonDown(0) && !holding_ && pointer_ && pointer_->idle())
    shown_ = false;  // the mouse took over
  LetGoOfARefusedCard();
  ShowFocus();
}
