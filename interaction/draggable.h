#pragma once
// Everything that moves a card between piles: the drag, the flight to a pile's landing
// point, the landing, the cards carried on top, the last good placement and the shake.

#include <functional>
#include <memory>
#include <vector>

#include "animation/application_pause_watcher.h"
#include "host/behaviour.h"
#include "host/fade_group.h"
#include "host/pointer_events.h"
#include "host/routine.h"
#include "host/tween.h"
#include "interaction/parametres.h"

class AnimationQueueController;
class Stock;

class Draggable : public host::Behaviour,
                  public host::IBeginDragHandler,
                  public host::IDragHandler,
                  public host::IEndDragHandler {
 public:
  using Action = std::function<void()>;

  host::Vec2 size{};
  Parametres lastGoodParametres;
  host::NodeRef previousParent;
  host::FadeGroup* canvasGroup = nullptr;
  bool _isReversed = true;  // a new card lies face down, as its template shows it
  bool canDrag = false;
  Action OnAnimationFinishCB;
  AnimationQueueController* animationQueueController = nullptr;
  bool isShaking = false;
  Stock* stock = nullptr;
  std::vector<host::RoutineHandle> animations;
  host::Node* draggableParent = nullptr;
  host::NodeRef parentToReturnTo;
  host::Vec3 offsetToMove{};
  host::Vec2 screenPoint{};
  host::Vec2 offset{};
  std::vector<host::Node*> children;
  std::vector<host::Node*> siblings;
  float carryStep = 0;  // between the cards a drag or a shake carries, in layout units
  host::RoutineHandle shakeTween;
  bool isOnDrag = false;

  // Engine pointer handlers.
  void OnBeginDrag(host::PointerEventData& e) override { OnBeginDragHandler(&e); }
  void OnDrag(host::PointerEventData& e) override;
  // Only the gesture whose start was accepted releases the card.
  void OnEndDrag(host::PointerEventData& e) override {
    if (isOnDrag) OnEndDragHandler(&e);
  }

  // The drag-begin and release handlers; no pointer data when the game lifts a card itself.
  virtual void OnBeginDragHandler(host::PointerEventData* e);
  void OnEndDragHandler(host::PointerEventData* e);

  void ForceStopDrag();
  void SetReturnPoint(host::Node* parentToReturn, host::Vec3 offsetFromParent);
  void MoveCard(float time);
  void MoveCard(float time, host::Node* destination);
  void RegisterOnAnimationFinishCB(Action cb) { OnAnimationFinishCB = std::move(cb); }
  host::Node* GetParentToReturnTo() const { return parentToReturnTo.get(); }
  void SetLastGoodParametres();
  void UnlockCard(bool state);
  void ParentCardsBelow();
  void ShakeCardAnim();
  bool StopCardAnim();
  void TryStopCardAnim(Draggable* d);
  void ForceStopShakingAnim();
  virtual void BackCardToParent();
  void StartAutoFit();
  static host::Vec3 GetLocalPosition(int cardOrder, float cardHeight);
  bool IsWasteParented() const;
  bool IsDropZoneParented() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

  // Face-down state with the picture that goes with it; Card shows the matching sprite.
  virtual void SetReversed(bool reversed) { _isReversed = reversed; }

 private:
  bool CanDrag();
  void GrowCard();
  void ShrinkCard();
  void PrepareDropZones();
  void DestroyDropZones();
  void CheckLastCardOfPreviousStack();
  void CountFlightOnTheQueue();
  // Towards a point held in the destination's space, which a new layout may move.
  void StartFlight(host::Node* destination, float time);
  void RefreshIfPreviousParentIsWaste();
  void FinishCardAnim();
  void SetNewParent();
  void CheckIfParentIsStock(host::Node* newParent);
  void UnleashChildren();
  void RefreshThisZone();
  void ReorderChildPos();
  void FinishShakingAnim();
  void KillTween();
  void RestorePosition();
  void BroadcastFromRoot(const char* message);

  ApplicationPauseWatcher::Callback pauseCallback_;
};
