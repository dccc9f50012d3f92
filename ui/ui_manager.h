#pragma once
// The controller of the game screen: the start panel, the delayed reset every new game goes
// through, and the count of games started.

#include <vector>

#include "host/behaviour.h"

class AnimationQueueController;
class BasePanel;

class UIManager : public host::Behaviour {
 public:
  static UIManager* instance;

  AnimationQueueController* animationQueueController = nullptr;
  // The start panel's node; the panel's own behaviour comes with the popup panels.
  host::Node* startPanel = nullptr;
  host::Node* rectBottomMenu = nullptr;
  host::Node* rectTopBg = nullptr;
  host::Node* rectTopBoard = nullptr;
  int playCount = 0;
  // The open popup panels, the front one last.
  std::vector<BasePanel*> listPanel;

  void AddPopup(BasePanel* target);
  void RemovePopup();
  void hidePopup(BasePanel* panel);

  // Shows the result panel of a won game; the result screen is not built yet, and without
  // its panel every step of showing it is skipped.
  void ShowResult() {}
  void UpdateGameCount();
  void ResetGameState();
  void OnButtonStartGame();
  // Continues the game saved when the application last ended (GameResume).
  void OnButtonResumeGame();
  // The nodes of the panels and popups of the screen, shown or not.
  std::vector<host::Node*> PanelNodes() const;

  static constexpr float kBottomMenuShownY = 0;
  static constexpr float kBottomMenuHiddenY = -110;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  host::Routine coResetGameState();
  void SlideBottomMenu(float y);
};
