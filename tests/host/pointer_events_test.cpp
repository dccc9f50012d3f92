// Pointer gestures: what is hit, which handlers hear it, and in what order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/button.h"
#include "host/fade_group.h"
#include "host/image.h"
#include "host/input.h"
#include "host/pointer_events.h"
#include "host/text_label.h"
#include "host/toggle.h"
#include "host_test_support.h"

namespace host_test {
namespace {

using host::Node;
using host::PointerEventData;
using host::Vec2;
using ::testing::ElementsAre;

// Plays simulated pointer gestures and checks which handlers hear them by comparing text entries
// in order. The fixture's builders give each zone and card the address of the shared journal j, so
// entries from different nodes land in one sequence. Press, Move and Release only queue input, and
// a Step dispatches it; after Drag and Tap the journal is read without a further Step. Other tests
// skip the journal and query the raycast or the button state directly.
class DropZone : public host::Behaviour, public host::IDropHandler {
 public:
  Journal* journal = nullptr;
  void OnDrop(PointerEventData& e) override {
    journal->push_back(node()->name() + ".drop(" + (e.pointerDrag ? e.pointerDrag->name() : "-") +
                       ")");
  }
};

// A card that can be pressed, clicked and dragged; while dragged it lets the pointer through
// to what lies below, as a carried card does.
class Card : public host::Behaviour,
             public host::IPointerDownHandler,
             public host::IPointerUpHandler,
             public host::IPointerClickHandler,
             public host::IBeginDragHandler,
             public host::IDragHandler,
             public host::IEndDragHandler {
 public:
  Journal* journal = nullptr;
  void Note(const std::string& what) { journal->push_back(node()->name() + "." + what); }
  void OnPointerDown(PointerEventData&) override {
    // The suffix proves that the button already reads as pressed this frame while the handler
    // itself runs, not just after the Step.
    Note(std::string("down") + (host::Input::GetMouseButtonDown(0) ? "+pressed" : ""));
  }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnBeginDrag(PointerEventData&) override {
    Note("begin");
    // OnDrag keeps the card under the pointer, so it must stop blocking or the raycast could hit
    // the card instead of what lies below. The FadeGroup is used without a null check: a node with
    // a Card needs one.
    node()->GetComponent<host::FadeGroup>()->blocksPointer = false;
  }
  void OnDrag(PointerEventData& e) override {
    Note("drag");
    // The event carries screen coordinates while nodes are placed in world coordinates, hence the
    // conversion.
    node()->SetPosition(host::Camera::ScreenToWorldPoint(e.position));
  }
  void OnEndDrag(PointerEventData&) override {
    Note("end");
    // The drop is delivered before this runs, so the search for a zone still sees through the
    // card. From here on the card can be pressed again.
    node()->GetComponent<host::FadeGroup>()->blocksPointer = true;
  }
};

class PointerEvents : public EngineTest {
 protected:
  // A picture with a rectangle centred on the world point.
  Node* Picture(const std::string& name, Node* parent, Vec2 world, Vec2 size) {
    Node* n = MakeNode(name, parent);
    n->SetSizeDelta(size);
    n->SetPosition({world.x, world.y, 0});
    // The Image is what makes the node a raycast target; a bare node from MakeNode is not hit.
    n->AddComponent<host::Image>();
    return n;
  }
  Node* MakeZone(const std::string& name, Vec2 world) {
    // Zones at x 200 and x 800 span 100 to 300 and 700 to 900, so they never overlap and a drop
    // point belongs to one zone at most.
    Node* z = Picture(name, nullptr, world, {200, 600});
    z->AddComponent<DropZone>()->journal = &j;
    return z;
  }
  Node* MakeCard(const std::string& name, Node* zone, Vec2 world) {
    Node* c = Picture(name, zone, world, {100, 140});
    // Must be present before a drag starts, because Card's drag handlers dereference it.
    c->AddComponent<host::FadeGroup>();
    c->AddComponent<Card>()->journal = &j;
    return c;
  }
  static Vec2 Screen(Vec2 world) { return host::Camera::WorldToScreenPoint({world.x, world.y, 0}); }
};

TEST_F(PointerEvents, DropReachesTheZoneUnderThePointerBeforeTheDraggedCardsEndDrag) {
  Node* left = MakeZone("left", {200, 1000});
  MakeZone("right", {800, 1000});
  MakeCard("card", left, {200, 1000});
  // The last argument is the number of moves: 3 gives the three drag entries below, with begin
  // ahead of the first.
  h.Drag(Screen({200, 1000}), Screen({800, 1000}), 3);
  EXPECT_THAT(j, ElementsAre("card.down+pressed", "card.begin", "card.drag", "card.drag",
                             "card.drag", "card.up", "right.drop(card)", "card.end"));
}

TEST_F(PointerEvents, DropOverACardOfAZoneGoesToTheZone) {
  Node* left = MakeZone("left", {200, 1000});
  Node* right = MakeZone("right", {800, 1000});
  MakeCard("card", left, {200, 1000});
  MakeCard("resting", right, {800, 1000});
  // The resting card hears no drops, so the search climbs from it to its parent, the right zone.
  // It was not pressed either, so the release gives it no click.
  h.Drag(Screen({200, 1000}), Screen({800, 1000}), 2);
  EXPECT_THAT(j, ::testing::Contains("right.drop(card)"));
  EXPECT_THAT(j, ::testing::Not(::testing::Contains("resting.click")));
}

TEST_F(PointerEvents, ClickNeedsTheReleaseOverThePressedNodeAndNoDrag) {
  Node* zone = MakeZone("zone", {500, 1000});
  MakeCard("card", zone, {500, 1000});
  h.Tap(Screen({500, 1000}));
  EXPECT_THAT(j, ElementsAre("card.down+pressed", "card.up", "card.click"));

  // A move within the threshold is still a click.
  j.clear();
  // One unit short of the threshold, so the move yields neither begin nor drag.
  const float within = host::EventSystem::DragThreshold() - 1;
  h.Press(Screen({500, 1000}));
  h.Move(Screen({500 + within, 1000}));
  h.Release(Screen({500 + within, 1000}));
  h.Step();
  EXPECT_THAT(j, ElementsAre("card.down+pressed", "card.up", "card.click"));

  // Past the threshold it is a drag, and no click follows even back over the card.
  j.clear();
  h.Press(Screen({500, 1000}));
  // One unit past the threshold starts the drag. The release back at 500 is itself a change of
  // position, which accounts for the second drag entry.
  h.Move(Screen({500 + host::EventSystem::DragThreshold() + 1, 1000}));
  h.Release(Screen({500, 1000}));
  h.Step();
  EXPECT_THAT(j, ElementsAre("card.down+pressed", "card.begin", "card.drag", "card.drag", "card.up",
                             "zone.drop(card)", "card.end"));
}

TEST_F(PointerEvents, PressedThisFrameHoldsOnlyInTheFrameThePressIsDispatched) {
  h.Press({10, 10});
  // The press is only queued so far; the state changes when the Step dispatches it.
  EXPECT_FALSE(host::Input::GetMouseButtonDown(0));
  h.Step();
  EXPECT_TRUE(host::Input::GetMouseButtonDown(0));
  EXPECT_TRUE(host::Input::GetMouseButton(0));
  h.Step();
  EXPECT_FALSE(host::Input::GetMouseButtonDown(0));
  h.Release({10, 10});
  h.Step();
  EXPECT_TRUE(host::Input::GetMouseButtonUp(0));
  EXPECT_FALSE(host::Input::GetMouseButton(0));
}

TEST_F(PointerEvents, RaycastFindsTheTopmostHittableNode) {
  Node* below = Picture("below", nullptr, {500, 500}, {300, 300});
  Node* above = Picture("above", nullptr, {500, 500}, {100, 100});
  const Vec2 p = Screen({500, 500});
  // Both pictures cover the point, and the sibling created later lies on top.
  EXPECT_EQ(host::EventSystem::RaycastTop(p), above);

  // Alpha 0 still takes the pointer; a switched-off raycast flag does not.
  above->GetComponent<host::Image>()->color.a = 0;
  EXPECT_EQ(host::EventSystem::RaycastTop(p), above);
  above->GetComponent<host::Image>()->raycastTarget = false;
  EXPECT_EQ(host::EventSystem::RaycastTop(p), below);
  above->GetComponent<host::Image>()->raycastTarget = true;

  // A fade group that does not block, on the node or an ancestor, lets the pointer through.
  Node* group = MakeNode("group");
  // Created last, so it covers both earlier pictures. Its parent has no picture, which leaves the
  // group to matter only through its FadeGroup.
  Node* inGroup = Picture("inGroup", group, {500, 500}, {100, 100});
  EXPECT_EQ(host::EventSystem::RaycastTop(p), inGroup);
  group->AddComponent<host::FadeGroup>()->blocksPointer = false;
  // Falls through to the next picture down, which is why its raycast flag was switched back on
  // above.
  EXPECT_EQ(host::EventSystem::RaycastTop(p), above);
  EXPECT_FALSE(host::EventSystem::IsHittable(inGroup));

  // Inactive nodes are never hit; text labels are not targets unless asked.
  above->SetActive(false);
  EXPECT_EQ(host::EventSystem::RaycastTop(p), below);
  Node* label = MakeNode("label");
  label->SetPosition({500, 500, 0});
  label->AddComponent<host::TextLabel>();
  EXPECT_EQ(host::EventSystem::RaycastTop(p), below);
  label->GetComponent<host::TextLabel>()->raycastTarget = true;
  EXPECT_EQ(host::EventSystem::RaycastTop(p), label);
  // The largest picture spans 350 to 650 on both axes, so nothing covers (900, 100) and the result
  // is null.
  EXPECT_EQ(host::EventSystem::RaycastTop(Screen({900, 100})), nullptr);
}

TEST_F(PointerEvents, HandlersAreFoundOnTheNearestAncestor) {
  Node* zone = MakeZone("zone", {500, 1000});
  Node* card = MakeCard("card", zone, {500, 1000});
  // The face of the card is a child picture without handlers.
  Picture("face", card, {500, 1000}, {80, 120});
  // The hit is the face, yet the entries carry the card's name: the events climb to the nearest
  // ancestor that handles them.
  h.Tap(Screen({500, 1000}));
  EXPECT_THAT(j, ElementsAre("card.down+pressed", "card.up", "card.click"));
}

TEST_F(PointerEvents, ButtonsAndTogglesClickOnlyWhileInteractable) {
  Node* b = Picture("button", nullptr, {300, 300}, {200, 100});
  auto* button = b->AddComponent<host::Button>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  Node* t = Picture("toggle", nullptr, {700, 300}, {200, 100});
  auto* toggle = t->AddComponent<host::Toggle>();
  std::vector<bool> values;
  toggle->AddListener([&](bool on) { values.push_back(on); });

  h.Tap(Screen({300, 300}));
  h.Tap(Screen({700, 300}));
  // The toggle starts off, so two taps report true and then false.
  h.Tap(Screen({700, 300}));
  EXPECT_EQ(clicks, 1);
  EXPECT_THAT(values, ElementsAre(true, false));

  button->interactable = false;
  h.Tap(Screen({300, 300}));
  // Restored so that the next tap is stopped by the FadeGroup alone, not by the button's own flag.
  button->interactable = true;
  b->AddComponent<host::FadeGroup>()->interactable = false;
  h.Tap(Screen({300, 300}));
  EXPECT_EQ(clicks, 1);
  // Sets the state without calling listeners, so the count of reported values stays at 2.
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_EQ(values.size(), 2u);
}

TEST_F(PointerEvents, PausingTheApplicationEndsTheGestureWithoutEvents) {
  Node* zone = MakeZone("zone", {500, 1000});
  MakeCard("card", zone, {500, 1000});
  h.Press(Screen({500, 1000}));
  // A move of 100 is past the threshold, so the pause arrives in the middle of a drag.
  h.Move(Screen({600, 1000}));
  h.Step();
  // Drops the gesture silently: no up, drop or end follows, even for the later release. Cleanup
  // kept in OnEndDrag therefore does not run on this path.
  h.Pause();
  h.Release(Screen({500, 1000}));
  h.Step();
  EXPECT_THAT(j, ElementsAre("card.down+pressed", "card.begin", "card.drag"));
  EXPECT_FALSE(host::Input::GetMouseButton(0));
}

TEST_F(PointerEvents, OnlyOnePointerIsTracked) {
  Node* zone = MakeZone("zone", {500, 1000});
  MakeCard("card", zone, {500, 1000});
  h.Press(Screen({500, 1000}));
  // A second press while the first is held is ignored: it neither moves the gesture nor cancels
  // it, and the release still clicks the card.
  h.Press(Screen({100, 100}));
  h.Release(Screen({500, 1000}));
  h.Step();
  EXPECT_THAT(j, ElementsAre("card.down+pressed", "card.up", "card.click"));
}

}  // namespace
}  // namespace host_test
