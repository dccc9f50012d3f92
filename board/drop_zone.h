#pragma once
// A pile that cards can be dropped on: decides, scores, tells the card where to land,
// takes it in, keeps its layout fresh, shuts itself while a card flies to it, and offers an
// extra drop area below its top card during a drag.

#include "board/enums.h"
#include "host/behaviour.h"
#include "host/fade_group.h"
#include "host/layout_group.h"
#include "host/pointer_events.h"

class Card;

class DropZone : public host::Behaviour, public host::IDropHandler {
 public:
  kDropZoneType dropzoneType = kDropZoneType::None;
  host::LayoutGroup* layoutGroup = nullptr;
  host::FadeGroup* canvasGroup = nullptr;
  host::NodeRef raycastHelper;

  virtual void AssignNewChild(host::Node* child);
  // The pointer-drop entry: a dragged card released over this pile.
  void OnDrop(host::PointerEventData& eventData) override;
  // The card-drop entry, also called directly by tap-to-move.
  virtual void OnDrop(Card* card);

  float CalculateSpacing() const;
  // Where the bottom card of a stack of `cards` cards of this height lands, from the pile's
  // own position.
  host::Vec3 CalculatePosition(float height, int cards = 1) const;

  void LockZone(float unlockTime);
  void UnlockZone();
  void RefreshZone();
  void ActivateExtraZone();
  void DeactivateExtraZone();

  // The card was lifted from this very pile.
  bool IsCardPutBack(const Card* card) const;
  // The top card of the pile, or null when it holds none.
  Card* LastCard() const;

 protected:
  void Awake() override;
  // The drop of a tableau or a foundation: every extra drop area goes before the pile is
  // inspected.
  void OnRuleDrop(host::PointerEventData& eventData);
};

// The card of the dragged node of a pointer event, or null.
Card* DraggedCard(const host::PointerEventData& eventData);
