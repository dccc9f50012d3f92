#include <algorithm>

#include "assist/hint_manager.h"
#include "host/resources.h"
#include "scoring/stat_panel.h"
#include "settings/setting_panel.h"
#include "ui/game_layout.h"
#include "ui/panel_builders.h"
#include "ui/ui_manager.h"
#include "undo/save_manager.h"

namespace L = game_layout;
using host::Node;
using host::Vec2;
using scene_kit::AddIconButton;
using scene_kit::AddImage;
using scene_kit::AddNode;

namespace {

// The slots share the reference width in the middle of the bar, so that on a wide screen the
// buttons stay together under the board instead of spreading to the screen's edges; each
// button sits on the bar's middle line (a child is placed from its parent's centre).
Vec2 MenuSlot(const scene_kit::Canvas& canvas, int slot) {
  const float width = std::min(canvas.size.x, L::kReferenceWidth);
  const float pitch = width / L::kBottomMenuSlots;
  return {(slot + 0.5f) * pitch - width / 2, 0};
}

template <class Panel>
void OpenOnClick(host::Button* button, Panel* panel) {
  if (!panel) return;
  host::NodeRef node(panel->node());
  button->AddListener([node] {
    if (UIManager::instance) UIManager::instance->OpenPanel(node.get());
  });
}

}  // namespace

BottomMenu BuildBottomMenu(Node* parent, const scene_kit::Canvas& canvas, UIManager* ui) {
  for (const char* icon : {L::kNewGameIcon, L::kSettingsIcon, L::kStatsIcon, L::kHintIcon})
    host::Resources::RegisterSprite(icon, {96, 96});
  // Along the bottom edge; shown at y = 0, hidden one bar height lower.
  Node* menu = scene_kit::AddEdgeStrip(parent, "rectBottomMenu", 0, L::kBottomMenuHeight);
  menu->SetAnchoredPosition({0, UIManager::kBottomMenuShownY});
  AddImage(menu, L::kBottomMenuColor, nullptr, true);

  BottomMenu built{menu, nullptr, nullptr, nullptr, nullptr, nullptr};
  host::BehaviourRef<UIManager> uiRef(ui);
  built.newGame =
      AddIconButton(menu, "NewGameButton", MenuSlot(canvas, L::kNewGameSlot), L::kNewGameIcon);
  built.newGame->AddListener([uiRef] {
    if (UIManager* u = uiRef.get()) u->OnButtonStartGame();
  });
  built.settings =
      AddIconButton(menu, "SettingsButton", MenuSlot(canvas, L::kSettingsSlot), L::kSettingsIcon);
  built.stats = AddIconButton(menu, "StatsButton", MenuSlot(canvas, L::kStatsSlot), L::kStatsIcon);
  built.hint = AddIconButton(menu, "HintButton", MenuSlot(canvas, L::kHintSlot), L::kHintIcon);
  built.hint->AddListener([] {
    if (HintManager::instance) HintManager::instance->TryHint();
  });
  built.undo =
      AddIconButton(menu, "UndoButton", MenuSlot(canvas, L::kUndoSlot), L::kUndoIconSprite);
  built.undo->AddListener([] {
    if (SaveManager::instance) SaveManager::instance->TryUndo();
  });
  return built;
}

void WireMenuPanels(const BottomMenu& menu, SettingPanel* settings, StatPanel* stats) {
  OpenOnClick(menu.settings, settings);
  OpenOnClick(menu.stats, stats);
}
