#include "host/device.h"
#include "host/fade_group.h"
#include "host/resources.h"
#include "ui/game_layout.h"
#include "ui/panel_builders.h"
#include "ui/start_panel.h"
#include "ui/ui_manager.h"
#include "undo/game_resume.h"

namespace L = game_layout;
using host::Node;
using scene_kit::AddImage;
using scene_kit::AddLabel;
using scene_kit::AddNode;

namespace {

constexpr host::Vec2 kRatemeSize{720, 110};
constexpr host::Vec2 kRateButtonSize{240, 90};

// The rate-me prompt along the foot of the start screen, under its buttons: a line of text
// and the rate button. The start panel shows it when its turn comes.
Node* BuildRateme(StartPanel* start) {
  Node* panel = start->node();
  // On the panel's bottom edge, where it stays whatever size the screen gives the panel.
  Node* box = AddNode(panel, "Rateme", kRatemeSize);
  box->SetAnchorMin({0.5f, 0});
  box->SetAnchorMax({0.5f, 0});
  box->SetPivot({0.5f, 0});
  box->SetAnchoredPosition({0, 10});
  AddImage(box, L::kPopupColor, L::kPanelSprite, true);
  const float textWidth = kRatemeSize.x - kRateButtonSize.x - 3 * L::kPanelPadding;
  scene_kit::AddLocalizedLabel(box, "RatemeText", {textWidth, kRatemeSize.y},
                               {-kRatemeSize.x / 2 + L::kPanelPadding + textWidth / 2, 0},
                               "lo_rateme", L::kStatFontSize, L::kTitleColor)
      ->bold = false;
  const float buttonX = kRatemeSize.x / 2 - L::kPanelPadding - kRateButtonSize.x / 2;
  auto* rate =
      scene_kit::AddTextButton(box, "RateButton", kRateButtonSize, {buttonX, 0}, "lo_rate");
  host::BehaviourRef<StartPanel> ref(start);
  rate->AddListener([ref] {
    if (StartPanel* p = ref.get()) p->OnButtonRate();
  });
  box->SetActive(false);
  return box;
}

}  // namespace

// The start screen covers the board but not the bottom menu, whose settings and statistics
// buttons stay usable there (the game's own buttons are switched off while it shows).
StartPanel* BuildStartPanel(Node* parent, const scene_kit::Canvas& canvas, UIManager* ui) {
  Node* panel = scene_kit::AddFullNode(parent, "StartPanel", {0, L::kBottomMenuHeight},
                                       {0, L::kBottomMenuHeight / 2});
  panel->AddComponent<host::FadeGroup>();
  AddImage(panel, L::kPanelDimColor, nullptr, true);
  host::Resources::RegisterSprite(L::kLogoSprite, {600, 420});
  const float logoY = L::kStartLogoY;
  AddImage(AddNode(panel, "StartLogo", L::kStartLogoSize, {0, logoY}), host::Color::White(),
           L::kLogoSprite);
  AddLabel(panel, "Title", {canvas.size.x, 120}, {0, logoY - L::kStartLogoSize.y / 2 - 70},
           "Upturn", L::kTitleFontSize, L::kTitleColor);
  auto* start = panel->AddComponent<StartPanel>();
  auto* play = scene_kit::AddTextButton(panel, "PlayButton", L::kPlayButtonSize,
                                        {0, L::kPlayButtonY}, "lo_play");
  host::BehaviourRef<StartPanel> panelRef(start);
  host::BehaviourRef<UIManager> uiRef(ui);
  play->AddListener([panelRef, uiRef] {
    if (StartPanel* p = panelRef.get()) p->node()->SetActive(false);
    if (UIManager* u = uiRef.get()) u->OnButtonStartGame();
  });
  auto* howTo =
      scene_kit::AddTextButton(panel, "HowToPlayButton", L::kPlayButtonSize,
                               {0, L::kPlayButtonY - L::kPlayButtonSize.y - 40}, "lo_howtoplay");
  howTo->node()->FindChild("HowToPlayButtonLabel")->GetComponent<host::TextLabel>()->fontSize =
      L::kButtonFontSize * 0.75f;
  howTo->AddListener([uiRef] {
    if (UIManager* u = uiRef.get()) u->OpenPanel(u->tutoPanel);
  });
  start->goRateme = BuildRateme(start);
  start->aosMarketUrl = host::Device::storePageUrl();
  // Shown by the screen flow once every manager is up.
  panel->SetActive(false);
  return start;
}

// Below the tutorial's button, as large as Play.
void BuildResumeButton(StartPanel* panel, UIManager* ui, GameResume* saved) {
  const float y = L::kPlayButtonY - 2 * (L::kPlayButtonSize.y + 40);
  auto* resume = scene_kit::AddTextButton(panel->node(), "ResumeButton", L::kPlayButtonSize, {0, y},
                                          "lo_resume");
  host::BehaviourRef<StartPanel> panelRef(panel);
  host::BehaviourRef<UIManager> uiRef(ui);
  resume->AddListener([panelRef, uiRef] {
    if (StartPanel* p = panelRef.get()) p->node()->SetActive(false);
    if (UIManager* u = uiRef.get()) u->OnButtonResumeGame();
  });
  saved->resumeButton = resume->node();
  resume->node()->SetActive(false);
}
