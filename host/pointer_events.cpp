#include "host/pointer_events.h"

#include <cmath>

#include "host/behaviour.h"
#include "host/engine.h"
#include "host/engine_impl.h"
#include "host/fade_group.h"
#include "host/graphic.h"
#include "host/guarded_call.h"
#include "host/pointer_dispatcher.h"

namespace host {

namespace {

bool HasGraphicTarget(const Node& n) {
  for (const Graphic* g : n.parts().graphics)
    if (g->raycastTarget && g->enabled()) return true;
  return false;
}

// Pre-order, so the last hit is the one drawn on top. Nothing here calls back, so the
// children are read in place.
void Raycast(Node& n, Vec2 world, Node*& top) {
  if (!n.activeSelf() || n.isDestroyPending() || !FadeGroup::OwnBlocksPointer(n)) return;
  if (!n.isSceneRoot() && HasGraphicTarget(n) && n.worldRect().Contains(world)) top = &n;
  for (auto& c : n.childList()) Raycast(*c, world, top);
}

template <class I>
std::vector<I*> HandlersOn(const Node& n) {
  std::vector<I*> out;
  for (Behaviour* b : n.Behaviours())
    if (b->isActiveAndEnabled())
      if (auto* h = dynamic_cast<I*>(b)) out.push_back(h);
  return out;
}

// The nearest node from n up its ancestors with a live handler of kind I.
template <class I>
Node* NearestWith(Node* n) {
  for (; n; n = n->parent())
    if (!HandlersOn<I>(*n).empty()) return n;
  return nullptr;
}

template <class I, class F>
void Deliver(Node* n, F&& call) {
  if (!n) return;
  for (I* h : HandlersOn<I>(*n))
    GuardedCall(
        "A pointer handler", [n] { return n->name(); }, [&] { call(*h); });
}

}  // namespace

Node* EventSystem::RaycastTop(Vec2 screen) {
  Node* top = nullptr;
  const Vec3 w = Camera::ScreenToWorldPoint(screen);
  Raycast(*Engine::Current().sceneRoot(), w.xy(), top);
  return top;
}

float EventSystem::DragThreshold() {
  return Engine::Current().config().dragThreshold;
}

bool EventSystem::IsHittable(const Node* node) {
  if (!node || !node->activeInHierarchy() || !HasGraphicTarget(*node)) return false;
  return FadeGroup::EffectiveBlocksPointer(node);
}

// --- dispatcher -----------------------------------------------------------------------------

PointerEventData PointerDispatcher::Data(Vec2 screen) {
  PointerEventData d;
  d.position = screen;
  d.pressPosition = pressPosition_;
  d.delta = screen - lastPosition_;
  d.pointerPress = press_.get() ? press_.get() : click_.get();
  d.pointerDrag = drag_.get();
  d.pointerEnter = hit_.get();
  d.dragging = dragging_;
  return d;
}

void PointerDispatcher::Down(Vec2 screen, InputState& state) {
  state.position = screen;
  if (pressed_) return;  // one pointer only
  state.buttonHeld = true;
  state.buttonDownThisFrame = true;
  pressed_ = true;
  dragging_ = false;
  pressPosition_ = lastPosition_ = screen;
  Node* hit = EventSystem::RaycastTop(screen);
  hit_ = hit;
  press_ = NearestWith<IPointerDownHandler>(hit);
  click_ = NearestWith<IPointerClickHandler>(hit);
  Node* drag = NearestWith<IBeginDragHandler>(hit);
  if (!drag) drag = NearestWith<IDragHandler>(hit);
  drag_ = drag;
  PointerEventData d = Data(screen);
  Deliver<IPointerDownHandler>(press_.get(), [&](auto& h) { h.OnPointerDown(d); });
}

void PointerDispatcher::Move(Vec2 screen, InputState& state) {
  state.position = screen;
  if (!pressed_) {
    lastPosition_ = screen;
    return;
  }
  if (!dragging_ && drag_.get()) {
    const Vec2 d = screen - pressPosition_;
    if (std::sqrt(d.x * d.x + d.y * d.y) > EventSystem::DragThreshold()) {
      dragging_ = true;
      PointerEventData e = Data(screen);
      Deliver<IBeginDragHandler>(drag_.get(), [&](auto& h) { h.OnBeginDrag(e); });
    }
  }
  if (dragging_) {
    PointerEventData e = Data(screen);
    Deliver<IDragHandler>(drag_.get(), [&](auto& h) { h.OnDrag(e); });
  }
  lastPosition_ = screen;
}

void PointerDispatcher::Up(Vec2 screen, InputState& state) {
  state.position = screen;
  if (!pressed_) return;
  if (screen != lastPosition_) Move(screen, state);
  state.buttonHeld = false;
  state.buttonUpThisFrame = true;
  pressed_ = false;
  Node* over = EventSystem::RaycastTop(screen);
  {
    PointerEventData e = Data(screen);
    e.pointerEnter = over;
    Deliver<IPointerUpHandler>(press_.get(), [&](auto& h) { h.OnPointerUp(e); });
  }
  if (dragging_) {
    PointerEventData e = Data(screen);
    e.pointerEnter = over;
    Node* dropHandler = NearestWith<IDropHandler>(over);
    Deliver<IDropHandler>(dropHandler, [&](auto& h) { h.OnDrop(e); });
    e.pointerEnter = over;
    e.dropHandler = dropHandler;
    Deliver<IEndDragHandler>(drag_.get(), [&](auto& h) { h.OnEndDrag(e); });
  } else if (Node* clicked = click_.get();
             clicked && NearestWith<IPointerClickHandler>(over) == clicked) {
    PointerEventData e = Data(screen);
    e.pointerEnter = over;
    Deliver<IPointerClickHandler>(clicked, [&](auto& h) { h.OnPointerClick(e); });
  }
  dragging_ = false;
  hit_ = press_ = click_ = drag_ = NodeRef();
}

}  // namespace host
