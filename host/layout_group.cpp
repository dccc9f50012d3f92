#include "host/layout_group.h"

#include <algorithm>

namespace host {

namespace {

struct Box {
  float left, right, bottom, top;
};

// The node's own rectangle in its local units.
Box LocalBox(const Node& n) {
  const Vec2 s = n.rectSize(), p = n.pivot();
  return {-p.x * s.x, (1 - p.x) * s.x, -p.y * s.y, (1 - p.y) * s.y};
}

std::vector<Node*> ActiveChildren(const Node& n) {
  std::vector<Node*> out;
  for (Node* c : n.Children())
    if (c->activeSelf() && !c->isDestroyPending()) out.push_back(c);
  return out;
}

bool IsUpper(LayoutAlign a) {
  return a == LayoutAlign::UpperLeft || a == LayoutAlign::UpperCenter;
}

// Places a child so that its rectangle's left edge (or centre) and top edge fall on the
// given points of the group's local space.
void PlaceChild(Node& c, float x, bool xIsLeft, float top) {
  const Vec2 s = c.rectSize(), p = c.pivot();
  Vec3 pos = c.localPosition();
  pos.x = xIsLeft ? x + p.x * s.x : x + (p.x - 0.5f) * s.x;
  pos.y = top - (1 - p.y) * s.y;
  c.SetLocalPosition(pos);
}

// Where a block of the given height starts (its top edge) under the alignment.
float BlockTop(const Box& box, LayoutAlign a, float height) {
  if (IsUpper(a)) return box.top;
  if (a == LayoutAlign::LowerCenter) return box.bottom + height;
  return (box.top + box.bottom) / 2 + height / 2;
}

}  // namespace

void LayoutGroup::OnEnable() {
  if (node()) node()->SetLayoutDirty(true);
}

void VerticalLayout::Arrange() {
  if (!node()) return;
  const Box box = LocalBox(*node());
  const auto children = ActiveChildren(*node());
  float height = 0;
  for (size_t i = 0; i < children.size(); ++i)
    height += children[i]->rectSize().y + (i > 0 ? spacing : 0);
  const bool left = alignment == LayoutAlign::UpperLeft;
  const float x = left ? box.left : (box.left + box.right) / 2;
  float top = BlockTop(box, alignment, height);
  for (Node* c : children) {
    PlaceChild(*c, x, left, top);
    top -= c->rectSize().y + spacing;
  }
}

void HorizontalLayout::Arrange() {
  if (!node()) return;
  const Box box = LocalBox(*node());
  const auto children = ActiveChildren(*node());
  float width = 0;
  for (size_t i = 0; i < children.size(); ++i)
    width += children[i]->rectSize().x + (i > 0 ? spacing : 0);
  float x = alignment == LayoutAlign::UpperLeft ? box.left : (box.left + box.right) / 2 - width / 2;
  for (Node* c : children) {
    const float h = c->rectSize().y;
    // Rows share one line: upper alignment meets the top, the others centre each child.
    const float top = IsUpper(alignment)                      ? box.top
                      : alignment == LayoutAlign::LowerCenter ? box.bottom + h
                                                              : (box.top + box.bottom) / 2 + h / 2;
    PlaceChild(*c, x, true, top);
    x += c->rectSize().x + spacing;
  }
}

void GridLayout::Arrange() {
  if (!node()) return;
  const Box box = LocalBox(*node());
  const auto children = ActiveChildren(*node());
  const int cols = std::max(1, columns);
  const int rows = static_cast<int>((children.size() + static_cast<size_t>(cols) - 1) / cols);
  const int usedCols = std::min<int>(cols, static_cast<int>(children.size()));
  const float width = usedCols * cellSize.x + std::max(0, usedCols - 1) * spacing.x;
  const float height = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
  const float left =
      alignment == LayoutAlign::UpperLeft ? box.left : (box.left + box.right) / 2 - width / 2;
  const float top = BlockTop(box, alignment, height);
  for (size_t i = 0; i < children.size(); ++i) {
    const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    // Each child sits centred in its cell.
    const float cx = left + col * (cellSize.x + spacing.x) + cellSize.x / 2;
    const float cellTop = top - row * (cellSize.y + spacing.y);
    const float childTop = cellTop - (cellSize.y - children[i]->rectSize().y) / 2;
    PlaceChild(*children[i], cx, false, childTop);
  }
}

}  // namespace host
