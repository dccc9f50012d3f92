#pragma once
// The stock: a tap turns one or three cards onto the waste; a tap on the empty stock turns
// the waste back in the same order, within the Vegas recycle budget.

#include <vector>

#include "host/behaviour.h"
#include "host/image.h"
#include "host/layout_element.h"
#include "host/pointer_events.h"

class AnimationQueueController;
class Waste;

class Stock : public host::Behaviour, public host::IPointerClickHandler {
 public:
  int stockLimit = 1;
  host::Node* stockGraphics = nullptr;
  Waste* waste = nullptr;
  host::Image* stockImage = nullptr;
  AnimationQueueController* animationQueueController = nullptr;
  host::Node* refreshImage = nullptr;
  float noOfAnimations = 0;
  std::vector<host::Node*> wasteOrderList;
  host::Node* undoHolder = nullptr;
  bool sortStock = false;
  host::LayoutElement* layoutElement = nullptr;

  bool stockState() const { return stockState_; }
  // A turn waits for the waste to settle around the cards it drew.
  bool IsAwaitingWasteRefresh() const { return awaitingWasteRefresh_; }

  void ResetState();
  // The passes through the stock a game of the current draw mode starts with.
  void ResetStockLimit();
  void OnPointerClick(host::PointerEventData& e) override;
  void GetCard();
  void ReturnCardsFromWasteToStock();
  void FinishReturnWasteAnimation();
  void RestoreGoodStockOrder();
  void RefreshStockState(bool state, bool shouldRefreshImage);
  void RefreshStockRefreshImage();
  void ShowStock();
  void HideStock();
  bool IsStockEmpty() const;
  void ResetStockCardsPos();
  void CheckStockState() { RefreshStockState(false, true); }
  void RefreshStockSize();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void SetStockImageAlpha(float alpha);
  void AwaitWasteRefresh();
  void StopAwaitingWasteRefresh();
  void OnWasteRefreshed();

  bool stockState_ = true;
  bool awaitingWasteRefresh_ = false;
  std::vector<host::NodeRef> drawnCards_;
};
