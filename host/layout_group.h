#pragma once
// Layout groups place the node's active children. They arrange anew when marked dirty
// (children added, removed or reordered; the group enabled again), in the layout phase of
// the frame, so a tween on a child is not overridden until the pile changes.
//
// Children keep their own sizes. With upper alignment the first child's top edge meets the
// node's top edge; each next child lies one child height plus spacing further down.

#include "host/behaviour.h"
#include "host/math.h"

namespace host {

enum class LayoutAlign { UpperLeft, UpperCenter, MiddleCenter, LowerCenter };

class LayoutGroup : public Behaviour {
 public:
  LayoutAlign alignment = LayoutAlign::UpperCenter;
  // Arranges the children now.
  virtual void Arrange() = 0;

 protected:
  void OnEnable() override;
};

class VerticalLayout : public LayoutGroup {
 public:
  float spacing = 0;
  void Arrange() override;
};

class HorizontalLayout : public LayoutGroup {
 public:
  float spacing = 0;
  void Arrange() override;
};

class GridLayout : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  int columns = 1;
  void Arrange() override;
};

}  // namespace host
