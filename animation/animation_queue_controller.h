#pragma once
// Serialises the board operations that animate cards: an operation runs at once when the
// board is idle and otherwise waits its turn; a running operation ends with exactly one
// CastNextAnimation, directly or when its last counted card animation ends.
//
// What may happen while something moves. This is the one rule every input of the board
// goes through; the code that takes an input asks here and does nothing else on its own.
//
// The board is in one of three conditions:
//   settled  no operation runs (status none), no card animation is counted, nothing waits.
//            Every card lies in a pile and its placement record says so.
//   busy     an operation runs or a counted card animation is under way. Every operation
//            that moves cards is counted until its last card has landed and its pile has
//            taken it in: a stock turn or recycle, a tap-to-move, an undo, a hint, a
//            finger's drop, legal or not, with the flip of the card it uncovers, and the
//            shake of a tap that moved nothing, which carries the cards lying on its card.
//   held     a hold is set (Hold): the new-game request until its reset, the deal until
//            its last card has landed, the autocomplete offer and its run, a won game until
//            the next one. A held board belongs to whatever holds it.
//
// The inputs:
//   stock tap, card tap, undo, hint   queued operations (AddActionToQueue): run at once on
//            a settled board, wait in arrival order on a busy one, refused on a held one.
//            A hint is also refused while a hint is shown or waits: the press that asks
//            for it again has already cut the shown one short.
//            A refused operation never runs later, not even after the hold ends; what
//            waits when a hold begins is dropped, as it was asked of the board before it.
//   finger drag   starts only on a settled board and on a card that lies in a pile
//            (AdmitsDrag). A gesture refused at its start stays refused until its release:
//            the drag and release handlers follow the gesture's own flag, which only an
//            accepted start sets, so a card that an operation lifts meanwhile (tap-to-move
//            makes it draggable for the game) never answers the finger. A drop reaches a
//            pile only for an accepted gesture.
//   a tap on a card lying on a shaking card ends that shake first (the design's rule), so
//            it does not wait the shake out.
//   new game always accepted (autocomplete's run disables its buttons): it holds the board
//            at once, and its reset ends whatever still runs.
//
// Hence a snapshot for undo is only ever taken of a settled board: at an accepted drag's
// start, inside a queued operation that starts on a settled board, or by autocomplete,
// which waits for the board to settle before each of its steps.

#include <deque>
#include <string>

#include "animation/actions_manager.h"
#include "board/enums.h"
#include "host/behaviour.h"

// Who holds the board; several holds can be set at once.
enum class BoardHold : unsigned {
  newGameRequest = 1u << 0,  // a new game was asked for; its reset has not come yet
  deal = 1u << 1,            // the deal runs
  autocomplete = 1u << 2,    // the offer is shown, or autocomplete plays the game out
  finishedGame = 1u << 3,    // the game is won; it is finished once
};

class AnimationQueueController : public host::Behaviour {
 public:
  std::deque<QueuedAction> actionQueue;
  std::string lastRunAnimation;
  AnimationStatus animationStatus = AnimationStatus::none;
  int cardsInMove = 0;

  void ResetState();
  // Runs, queues or refuses the operation (see above); false when it was refused.
  bool AddActionToQueue(QueuedAction action);
  void SetAnimationStatus(AnimationStatus status) { animationStatus = status; }
  void CastNextAnimation();
  void AddMovingCard() { ++cardsInMove; }
  void FinishCardMoving();
  bool IsCurrentActionUndoOrGetCard() const;
  // The named operation is current or waits.
  bool IsRunningOrWaiting(const std::string& name) const;
  bool IsBusy() const { return animationStatus == AnimationStatus::inProgress; }
  std::string GetFirstActionName() const { return lastRunAnimation; }

  void Hold(BoardHold hold);
  void ReleaseHold(BoardHold hold);
  bool IsHeld() const { return holds_ != 0; }
  bool IsHeldBy(BoardHold hold) const { return (holds_ & static_cast<unsigned>(hold)) != 0; }
  bool IsSettled() const;
  // Whether a finger may start a drag now; a start refused here stays refused until release.
  bool AdmitsDrag() const { return !IsHeld() && IsSettled(); }

 protected:
  void Awake() override;

 private:
  void Run(QueuedAction action);
  unsigned holds_ = 0;
};
