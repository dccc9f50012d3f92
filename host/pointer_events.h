#pragma once
// Pointer events. Each press is raycast to the topmost node that takes the pointer: a
// graphic with its raycast flag on, on an active node, whose rectangle contains the point,
// and none of whose fade groups (its own or an ancestor's) stops blocking the pointer.
// Handlers are found on that node or its nearest ancestor that has one.
//
// Order of one gesture: down → (begin-drag once the pointer has moved past the drag
// threshold → drag…) → up → drop (to the zone under the pointer, or its first ancestor
// that handles drops) → end-drag → click (only when no drag began and the release is over
// the node that took the press).

#include "host/math.h"
#include "host/node.h"

namespace host {

struct PointerEventData {
  Vec2 position{};       // current, screen coordinates
  Vec2 pressPosition{};  // where the press began
  Vec2 delta{};
  Node* pointerPress = nullptr;  // the node whose handler took the press
  Node* pointerDrag = nullptr;   // the node being dragged
  Node* pointerEnter = nullptr;  // the node under the pointer (raycast hit)
  Node* dropHandler = nullptr;   // end-drag: the node whose drop handler took the release
  bool dragging = false;
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IDropHandler {
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& e) = 0;
};

class EventSystem {
 public:
  // Screen pixels a press moves before it becomes a drag (the engine's configuration).
  static float DragThreshold();
  // The topmost node under the screen point that takes the pointer, or null.
  static Node* RaycastTop(Vec2 screen);
  // Whether the node (ignoring the point) could be hit at all: active, a raycast graphic,
  // every fade group along its ancestors blocking the pointer.
  static bool IsHittable(const Node* node);
};

}  // namespace host
