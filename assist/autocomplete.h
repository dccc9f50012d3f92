#pragma once
// Automatic finishing of a game that can no longer be lost: the offer panel, shown at most
// once per game, and the routine that plays every remaining card home at double speed.

#include <vector>

#include "host/behaviour.h"
#include "host/button.h"
#include "host/fade_group.h"
#include "host/routine.h"

class AnimationQueueController;
class Card;
class Stock;

class Autocomplete : public host::Behaviour {
 public:
  static Autocomplete* instance;

  std::vector<host::Button*> buttons;
  Stock* stock = nullptr;
  host::FadeGroup* cg = nullptr;
  bool canShowAgain = true;

  void ChangeVisibility(bool state);
  void SetButtonState(bool state);
  void StartAutocomplete();
  void OnShow();
  void OnHide();
  void SetInteractableOfResetGameBtns(bool state);
  void ResetState();
  bool IsOfferShown() const { return cg && cg->blocksPointer; }
  bool IsRunning() const { return routine_.IsRunning(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  host::Routine coAutocomplete();
  host::Routine TryFitCard(Card* card);
  host::Routine WaitUntilSettled();
  void SetHold(bool held);
  // Far more than a step takes at any frame rate; the wait never holds the routine for good.
  static constexpr int kMaxSettleFrames = 240;
  AnimationQueueController* queue_ = nullptr;
  host::RoutineHandle routine_;
  int cardsTried_ = 0;
};
