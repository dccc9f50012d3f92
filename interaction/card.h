#pragma once
// A playing card: identity, two faces, the half-turn flip, the reset for a new game, the
// checks before a drag, and the tap that sends it to the best legal place.

#include <memory>
#include <string>
#include <vector>

#include "board/enums.h"
#include "host/image.h"
#include "host/sprite.h"
#include "interaction/draggable.h"

class Card : public Draggable, public host::IPointerClickHandler {
 public:
  Enums::CardColor cardColor = Enums::CardColor::clubs;
  Enums::CardValue cardValue = Enums::CardValue::Ace;
  int cardID = 0;
  std::vector<kDropZoneType> listDropZoneEnter;
  host::Image* cardImage = nullptr;
  std::shared_ptr<const host::Sprite> cardBackSprite;
  std::shared_ptr<const host::Sprite> cardFrontSprite;
  Action OnReverseAnimationFinishCB;

  // Read-only outside the card's own start step.
  bool isRed() const { return isRed_; }
  bool isReversed() const { return _isReversed; }
  void setIsReversed(bool reversed) { SetReversed(reversed); }

  // "clubs_Ace" … "spades_King": the node name, and the stem of the front sprite's path.
  static std::string CardName(Enums::CardColor color, Enums::CardValue value);
  static std::string FrontSpritePath(Enums::CardColor color, Enums::CardValue value,
                                     bool fourColour = false);
  static constexpr const char* kBackSpritePath = "Cards/covers/Cover4";
  // Where the four-colour deck's own faces (clubs and diamonds) are painted.
  static constexpr const char* kFourColourFolder = "Cards/fourcolour/";

  void ResetState();
  void RotateCard(float time);
  void RegisterOnReverseAnimationFinishCB(Action cb) { OnReverseAnimationFinishCB = std::move(cb); }
  void ResetCardPositionAndRotation();
  void KillAllAnimations();
  void AddAnimation(host::RoutineHandle handle) { animations.push_back(handle); }
  void ResetActions();
  bool IsDropzoneChildAndLocked();
  bool MayBeDraggedByFinger() const;
  bool TryStopParentAnimation();
  bool CheckIfCardHasProperParent() const;
  bool ItIsTopWasteCard() const;
  void ClickOnCard();
  void FlipCard();
  void FinishFlipCardAnim();
  void RunOnReverseCallback();
  // The four-colour deck's face or the usual one, shown at once if the card lies face up.
  void SetFourColour(bool on);

  void OnBeginDragHandler(host::PointerEventData* e) override;
  void BackCardToParent() override;
  void OnPointerClick(host::PointerEventData& e) override;

 protected:
  void Awake() override;
  void Start() override;
  void SetReversed(bool reversed) override;

 private:
  void LoadGraphics();
  bool isRed_ = false;
  bool fourColour_ = false;
};
