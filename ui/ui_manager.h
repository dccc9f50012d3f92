#pragma once
// The controller of the game screen: brings the managers up in order, shows the start panel
// and the tutorial, keeps the stack of open popup panels (and with it the board's pause),
// answers the back key, runs the delayed reset every new game goes through, and shows and
// hides the result panel.

#include <vector>

#include "host/behaviour.h"
#include "host/routine.h"

class AnimationQueueController;
class BasePanel;
class IHUD;
class StartPanel;

class UIManager : public host::Behaviour {
 public:
  static UIManager* instance;

  UIManager();

  std::vector<IHUD*> UIScreens;
  AnimationQueueController* animationQueueController = nullptr;
  // The open popup panels, the front one last.
  std::vector<BasePanel*> listPanel;
  host::Node* panelQuit = nullptr;
  StartPanel* startPanel = nullptr;
  // The result panel answers the named messages "UpdateScores" and "Win".
  BasePanel* resultPanel = nullptr;
  host::Node* rectBottomMenu = nullptr;
  host::Node* tutoPanel = nullptr;
  host::Node* rectTopBg = nullptr;
  host::Node* rectTopBoard = nullptr;
  int playCount = 0;

  void AddPopup(BasePanel* target);
  void RemovePopup();
  void hidePopup(BasePanel* panel);
  // A panel's own close control: closes it when it is the front panel; a panel that is no
  // longer on the stack (a new deal emptied it) just fades out.
  void ClosePanel(BasePanel* panel);
  // Opens a panel by activating its node. One still fading out after it was closed opens
  // again at once rather than vanishing when its fade ends; an open one is left as it is.
  void OpenPanel(host::Node* panel);
  // Closes every open panel, front first.
  void CloseAllPanels();

  void ShowResult();
  void HideResult();
  void GameReady();
  // Counts the games started; interstitial ads hook in here.
  void UpdateGameCount();
  void ResetGameState();
  void OnButtonStartGame();
  // Continues the game saved when the application last ended (GameResume).
  void OnButtonResumeGame();
  // Saves and quits; the window's close and the system's quit request take the same save.
  void OnButtonQuitGame();
  // The back key (KeyboardShortcuts routes it): closes the front panel, or asks to quit.
  void OnBackKey();

  // The banner height in screen pixels from the screen's density and height.
  static int caculateBannerHeight(int screenHeight, float dpi);
  // The top bar's height below the banner, from the screen's height in inches.
  static int TopBarHeight(int screenHeight, float dpi);

  // The nodes of the panels and popups of the screen, shown or not.
  std::vector<host::Node*> PanelNodes() const;

  static constexpr float kBottomMenuShownY = 0;
  static constexpr float kBottomMenuHiddenY = -110;
  static constexpr float kHowtoDelay = 1;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  host::Routine coResetGameState();
  host::Routine coCheckHowto();
  // Takes every panel off the stack and hides it.
  void EmptyStack();
  void SizeTopBar();
  void SlideBottomMenu(float y);
  void HideWithCallback(BasePanel* panel);
};
