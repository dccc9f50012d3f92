// Node positions, rectangles and the order of children.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/input.h"
#include "host_test_support.h"

namespace host_test {
namespace {

using host::Node;
using host::Vec2;
using host::Vec3;

// Compares with a tolerance because turns and scales in floating point do not give exact values.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
  EXPECT_NEAR(a.z, b.z, 1e-3);
}

using NodeTransform = EngineTest;

// The parent's scale applies first, then its turn, then its position. The child's offset of 10
// becomes 20, giving x = 100 + 20 = 120; turned by 90 degrees about z the offset points along y,
// giving (100, 220).
TEST_F(NodeTransform, WorldPositionComposesParentPositionScaleAndTurn) {
  Node* p = MakeNode("p");
  p->SetLocalPosition({100, 200, 0});
  p->SetLocalScale({2, 2, 1});
  Node* c = MakeNode("c", p);
  c->SetLocalPosition({10, 0, 0});
  ExpectNear(c->position(), {120, 200, 0});
  p->SetLocalEulerAngles({0, 0, 90});
  ExpectNear(c->position(), {100, 220, 0});
  ExpectNear(c->lossyScale(), {2, 2, 1});

  // A turn about y (a card flip) does not move the children.
  p->SetLocalEulerAngles({0, 60, 0});
  ExpectNear(c->position(), {120, 200, 0});

  // Setting a world position goes back through the parent: (300 - 100) / 2 = 100 and (300 - 200) /
  // 2 = 50. The turn about y is still set and does not enter into it.
  c->SetPosition({300, 300, 0});
  ExpectNear(c->localPosition(), {100, 50, 0});
  ExpectNear(c->position(), {300, 300, 0});
}

TEST_F(NodeTransform, ReparentingKeepsWorldPositionAndScale) {
  Node* a = MakeNode("a");
  a->SetLocalPosition({100, 100, 0});
  a->SetLocalScale({2, 2, 1});
  Node* b = MakeNode("b");
  b->SetLocalPosition({500, 900, 0});
  b->SetLocalScale({0.5f, 0.5f, 1});
  Node* c = MakeNode("c", a);
  c->SetLocalPosition({10, 20, 0});
  const Vec3 world = c->position();
  const Vec3 scale = c->lossyScale();
  // The world position is (100 + 2 * 10, 100 + 2 * 20) = (120, 140). To keep it under b, the local
  // position must become (-760, -1520), and the local scale 2 / 0.5 = 4.
  c->SetParent(b);
  EXPECT_EQ(c->parent(), b);
  ExpectNear(c->position(), world);
  ExpectNear(c->lossyScale(), scale);

  c->SetParent(nullptr);  // the scene root
  EXPECT_EQ(c->parent(), nullptr);
  EXPECT_TRUE(c->inScene());
  ExpectNear(c->position(), world);

  // At the scene root the local position equals the world position, so the value kept here is the
  // old world one. The node itself moves, since the parent's position and scale now apply on top.
  c->SetParent(a, false);  // local values kept instead
  ExpectNear(c->localPosition(), world);

  // A node cannot go under its own subtree.
  Node* grandchild = MakeNode("g", c);
  // c is under a again, so this would close a loop. The call is refused with a log entry and a
  // stays at the root.
  a->SetParent(grandchild);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_FALSE(logs.empty());
}

TEST_F(NodeTransform, SiblingIndexReordersChildrenAndMarksTheParentForLayout) {
  Node* p = MakeNode("p");
  Node* a = MakeNode("a", p);
  Node* b = MakeNode("b", p);
  Node* c = MakeNode("c", p);
  auto names = [&] {
    std::string s;
    for (Node* n : p->Children()) s += n->name();
    return s;
  };
  // Cleared first, so that the flag seen below can only come from the reordering and not from
  // adding the children.
  p->SetLayoutDirty(false);
  c->SetAsFirstSibling();
  EXPECT_EQ(names(), "cab");
  EXPECT_TRUE(p->layoutDirty());
  c->SetAsLastSibling();
  EXPECT_EQ(names(), "abc");
  // The index counts in the list without the moved node: taking a out of "abc" leaves "bc", and
  // inserting it at 1 gives "bac".
  a->SetSiblingIndex(1);
  EXPECT_EQ(names(), "bac");
  EXPECT_EQ(a->GetSiblingIndex(), 1);
  a->SetSiblingIndex(99);  // clamped
  EXPECT_EQ(names(), "bca");
  EXPECT_EQ(p->GetChild(0), b);
  EXPECT_EQ(p->FindChild("c"), c);
  // With three children the last index is 2; an index past the end gives null.
  EXPECT_EQ(p->GetChild(3), nullptr);
  EXPECT_TRUE(a->IsChildOf(p));
  EXPECT_FALSE(p->IsChildOf(a));
  EXPECT_EQ(a->Root(), p);
}

// A node's own flag and its effective state are separate: an inactive parent hides the child
// without changing the child's flag, and an inactive child leaves the parent as it was.
TEST_F(NodeTransform, ActiveStateFollowsTheAncestors) {
  Node* p = MakeNode("p");
  Node* c = MakeNode("c", p);
  p->SetActive(false);
  EXPECT_FALSE(c->activeInHierarchy());
  EXPECT_TRUE(c->activeSelf());
  p->SetActive(true);
  c->SetActive(false);
  EXPECT_TRUE(p->activeInHierarchy());
  EXPECT_FALSE(c->activeInHierarchy());
}

TEST_F(NodeTransform, AnchoredPositionIsMeasuredFromTheAnchorReference) {
  // A canvas scaled by 0.5 that fills the 1080 x 1920 screen.
  Node* canvas = MakeNode("canvas");
  canvas->SetLocalPosition({540, 960, 0});
  canvas->SetLocalScale({0.5f, 0.5f, 1});
  // The size is in local units, before scale: 2160 * 0.5 = 1080 and 3840 * 0.5 = 1920. With the
  // centred pivot at (540, 960) the rectangle starts at (0, 0).
  canvas->SetSizeDelta({2160, 3840});
  EXPECT_EQ(canvas->worldRect().min, (Vec2{0, 0}));
  EXPECT_EQ(canvas->worldRect().max, (Vec2{1080, 1920}));

  // Anchored to the top edge, pivot at its own top.
  Node* bar = MakeNode("bar", canvas);
  // The anchors span the full width but meet in height, so the size is 2160 + 0 by 0 + 200. Local
  // positions count from the canvas pivot at its centre, which puts the top edge at 3840 / 2 =
  // 1920. In the world that is 960 + 1920 * 0.5 = 1920.
  bar->SetAnchorMin({0, 1});
  bar->SetAnchorMax({1, 1});
  bar->SetPivot({0.5f, 1});
  bar->SetSizeDelta({0, 200});
  bar->SetAnchoredPosition({0, 0});
  EXPECT_EQ(bar->rectSize(), (Vec2{2160, 200}));
  ExpectNear(bar->localPosition(), {0, 1920, 0});
  ExpectNear(bar->position(), {540, 1920, 0});
  bar->SetAnchoredPosition({0, -50});
  ExpectNear(bar->localPosition(), {0, 1870, 0});
  EXPECT_NEAR(bar->anchoredPosition().y, -50, 1e-3);

  // A point anchor at the lower-left corner with a centred pivot.
  Node* corner = MakeNode("corner", canvas);
  // The corner lies at (-1080, -1920) from the canvas centre; adding 50 to each gives (-1030,
  // -1870). In the world that is 540 - 515 = 25 and 960 - 935 = 25.
  corner->SetAnchorMin({0, 0});
  corner->SetAnchorMax({0, 0});
  corner->SetSizeDelta({100, 100});
  corner->SetAnchoredPosition({50, 50});
  ExpectNear(corner->localPosition(), {-1030, -1870, 0});
  ExpectNear(corner->position(), {25, 25, 0});
  EXPECT_EQ(corner->rectSize(), (Vec2{100, 100}));
}

// Screen y runs down from the top and world y runs up, so on a screen 1920 high 20 becomes 1900.
// The x value is unchanged.
TEST_F(NodeTransform, CameraFlipsTheVerticalAxis) {
  const Vec3 w = host::Camera::ScreenToWorldPoint({100, 20});
  ExpectNear(w, {100, 1900, 0});
  const Vec2 s = host::Camera::WorldToScreenPoint({100, 1900, 0});
  EXPECT_EQ(s, (Vec2{100, 20}));
}

}  // namespace
}  // namespace host_test
