#include "host/behaviour.h"
#include "host/image.h"
#include "host/resources.h"
#include "ui/game_layout.h"
#include "ui/no_move_panel.h"
#include "ui/panel_builders.h"
#include "ui/panel_frame.h"
#include "ui/quit_panel.h"
#include "ui/stop_panel.h"
#include "ui/ui_manager.h"

namespace L = game_layout;
using host::Node;

namespace {

// Closes the panel through the panel stack, as its close control does.
std::function<void()> Closer(BasePanel* panel) {
  host::BehaviourRef<BasePanel> ref(panel);
  return [ref] {
    if (BasePanel* p = ref.get(); p && UIManager::instance) UIManager::instance->ClosePanel(p);
  };
}

// The pause hides the board almost wholly: a paused clock is not time to study the cards.
constexpr host::Color kStopDimColor = host::Color::FromRgb(0x05140b, 0.94f);
constexpr host::Vec2 kPauseIconSize{44, 44};

}  // namespace

Node* BuildQuitPanel(Node* parent, const scene_kit::Canvas& canvas) {
  PanelFrame frame{};
  auto* panel =
      AddPanel<QuitPanel>(parent, "QuitPanel", canvas, L::kPopupSize, "lo_quittitle", frame);
  AddPanelMessage(frame, "QuitText", "lo_quitmessage");
  AddPanelAnswers(frame, {{"QuitOkButton", "lo_quit",
                           [] {
                             if (UIManager::instance) UIManager::instance->OnButtonQuitGame();
                           }},
                          {"CancelButton", "lo_cancel", Closer(panel)}});
  return frame.panel;
}

Node* BuildStopPanel(Node* parent, const scene_kit::Canvas& canvas) {
  PanelFrame frame{};
  auto* panel = AddPanel<StopPanel>(parent, "StopPanel", canvas, L::kPopupSize, "lo_paused", frame);
  frame.panel->GetComponent<host::Image>()->color = kStopDimColor;
  AddPanelMessage(frame, "StopText", "lo_pausedmessage");
  AddPanelAnswers(frame, {{"UnpauseButton", "lo_unpause", Closer(panel)}});
  return frame.panel;
}

host::Button* BuildPauseButton(Node* topBar, Node* stopPanel) {
  host::Resources::RegisterSprite(L::kPauseIcon, {96, 96});
  auto* button = scene_kit::AddButton(topBar, "PauseButton", L::kPauseButtonSize, {},
                                      L::kRoundButtonSprite, L::kButtonColor);
  // At the bar's left end, however wide the screen makes the bar.
  button->node()->SetAnchorMin({0, 0.5f});
  button->node()->SetAnchorMax({0, 0.5f});
  button->node()->SetAnchoredPosition({L::kPanelPadding + L::kPauseButtonSize.x / 2, 0});
  scene_kit::AddImage(scene_kit::AddNode(button->node(), "PauseButtonIcon", kPauseIconSize),
                      L::kButtonTextColor, L::kPauseIcon);
  host::NodeRef panel(stopPanel);
  button->AddListener([panel] {
    if (UIManager::instance) UIManager::instance->OpenPanel(panel.get());
  });
  return button;
}

Node* BuildNoMovePanel(Node* parent, const scene_kit::Canvas& canvas) {
  PanelFrame frame{};
  auto* panel =
      AddPanel<NoMovePanel>(parent, "NoMovePanel", canvas, L::kPopupSize, "lo_nomoves", frame);
  AddPanelMessage(frame, "NoMoveText", "lo_nomovesmessage");
  host::BehaviourRef<NoMovePanel> ref(panel);
  AddPanelAnswers(frame, {{"NoMovesNewGameButton", "lo_newgame",
                           [ref] {
                             if (NoMovePanel* p = ref.get()) p->OnButtonNewGame();
                           }},
                          {"ContinueButton", "lo_keepplaying", [ref] {
                             if (NoMovePanel* p = ref.get()) p->OnButtonContinue();
                           }}});
  return frame.panel;
}
