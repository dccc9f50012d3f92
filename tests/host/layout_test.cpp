// Layout groups: where they put the children, and when.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/layout_group.h"
#include "host/tween.h"
#include "host_test_support.h"

namespace host_test {
namespace {

using host::Node;
using host::Vec2;

class Layout : public EngineTest {
 protected:
  // A 200 x 600 pile at (500, 1000) with its pivot at the centre.
  Layout() {
    pile = MakeNode("pile");
    pile->SetPosition({500, 1000, 0});
    pile->SetSizeDelta({200, 600});
    group = pile->AddComponent<host::VerticalLayout>();
  }
  Node* AddCard(const std::string& name, Vec2 size = {100, 140}) {
    Node* c = MakeNode(name, pile);
    c->SetSizeDelta(size);
    return c;
  }
  // The child's top edge and centre x in the pile's local units.
  static float Top(const Node* c) {
    return c->localPosition().y + (1 - c->pivot().y) * c->rectSize().y;
  }
  static float CentreX(const Node* c) {
    return c->localPosition().x + (0.5f - c->pivot().x) * c->rectSize().x;
  }
  Node* pile;
  host::VerticalLayout* group;
};

TEST_F(Layout, UpperCenterStacksDownFromTheTopEdgeWithSpacing) {
  struct Case {
    float spacing;
  };
  for (Case c : {Case{0}, Case{10}, Case{-96}, Case{-140}}) {
    SCOPED_TRACE(c.spacing);
    for (Node* old : pile->Children()) old->DetachFromParent();
    group->spacing = c.spacing;
    Node* a = AddCard("a");
    Node* b = AddCard("b");
    Node* d = AddCard("d", {60, 80});
    h.Step();
    EXPECT_FLOAT_EQ(Top(a), 300);
    EXPECT_FLOAT_EQ(Top(b), 300 - 140 - c.spacing);
    EXPECT_FLOAT_EQ(Top(d), 300 - 2 * (140 + c.spacing));
    EXPECT_FLOAT_EQ(CentreX(a), 0);
    EXPECT_FLOAT_EQ(CentreX(d), 0);
    EXPECT_EQ(d->rectSize(), (Vec2{60, 80}));  // children keep their own sizes
  }
}

TEST_F(Layout, ArrangesOnlyWhenThePileChanges) {
  Node* a = AddCard("a");
  Node* b = AddCard("b");
  h.Step();
  const float restY = b->localPosition().y;
  // A tween on a child is not overridden while the pile stays as it is.
  host::Tweens::MoveWorld(b, {900, 200, 0}, 0.1f);
  h.Advance(0.2);
  EXPECT_FLOAT_EQ(b->position().x, 900);

  // Reordering re-lays out the pile.
  b->SetAsFirstSibling();
  h.Step();
  EXPECT_FLOAT_EQ(Top(b), 300);
  EXPECT_FLOAT_EQ(a->localPosition().y, restY);

  // So do deactivating a child, adding one, and enabling the group again.
  b->SetActive(false);
  h.Step();
  EXPECT_FLOAT_EQ(Top(a), 300);
  a->SetLocalPosition({5, 5, 0});
  group->SetEnabled(false);
  group->SetEnabled(true);
  h.Step();
  EXPECT_FLOAT_EQ(Top(a), 300);
  Node* c = AddCard("c");
  h.Step();
  EXPECT_FLOAT_EQ(Top(c), 300 - 140);
}

TEST_F(Layout, HorizontalAndGridPlaceRowsFromTheLeft) {
  Node* row = MakeNode("row");
  row->SetSizeDelta({600, 200});
  auto* hl = row->AddComponent<host::HorizontalLayout>();
  hl->alignment = host::LayoutAlign::UpperLeft;
  hl->spacing = 20;
  std::vector<Node*> items;
  for (int i = 0; i < 3; ++i) {
    items.push_back(MakeNode("i", row));
    items.back()->SetSizeDelta({100, 50});
  }
  Node* grid = MakeNode("grid");
  grid->SetSizeDelta({400, 400});
  auto* gl = grid->AddComponent<host::GridLayout>();
  gl->alignment = host::LayoutAlign::UpperLeft;
  gl->columns = 2;
  gl->cellSize = {100, 100};
  gl->spacing = {10, 10};
  std::vector<Node*> cells;
  for (int i = 0; i < 3; ++i) {
    cells.push_back(MakeNode("c", grid));
    cells.back()->SetSizeDelta({100, 100});
  }
  h.Step();
  EXPECT_FLOAT_EQ(items[0]->localPosition().x, -300 + 50);
  EXPECT_FLOAT_EQ(items[2]->localPosition().x, -300 + 2 * 120 + 50);
  EXPECT_FLOAT_EQ(items[1]->localPosition().y, 100 - 25);
  EXPECT_FLOAT_EQ(cells[1]->localPosition().x, -200 + 110 + 50);
  EXPECT_FLOAT_EQ(cells[2]->localPosition().y, 200 - 110 - 50);
  EXPECT_FLOAT_EQ(cells[2]->localPosition().x, -200 + 50);
}

}  // namespace
}  // namespace host_test
