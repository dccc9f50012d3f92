#include "ui/panel_frame.h"

#include "host/behaviour.h"
#include "ui/base_panel.h"
#include "ui/fit_in_canvas.h"
#include "ui/ui_manager.h"

namespace L = game_layout;
using scene_kit::AddImage;
using scene_kit::AddNode;

PanelFrame AddPanelFrame(host::Node* parent, const std::string& name,
                         const scene_kit::Canvas& /*covered whatever its size*/, host::Vec2 boxSize,
                         const std::string& titleKey) {
  host::Node* panel = scene_kit::AddFullNode(parent, name);
  panel->AddComponent<host::FadeGroup>();
  AddImage(panel, L::kPanelDimColor, nullptr, true);
  host::Node* box = AddNode(panel, name + "Box", boxSize);
  box->AddComponent<FitInCanvas>()->size = boxSize;
  AddImage(box, L::kPopupColor, L::kPanelSprite, true);
  // Clear of the close control at the right, and as far from the left so that it stays
  // centred.
  const float titleWidth = boxSize.x - 2 * (L::kMenuButtonSize.x + L::kPanelPadding);
  scene_kit::AddLocalizedLabel(box, name + "Title", {titleWidth, L::kPanelTitleHeight},
                               {0, boxSize.y / 2 - L::kPanelTitleHeight / 2 - L::kPanelPadding},
                               titleKey, L::kPanelTitleFontSize, L::kTitleColor);
  panel->SetActive(false);
  return {panel, box};
}

void AddCloseButton(const PanelFrame& frame, BasePanel* panel) {
  host::BehaviourRef<BasePanel> ref(panel);
  AddCloseButton(frame, [ref] {
    if (BasePanel* p = ref.get(); p && UIManager::instance) UIManager::instance->ClosePanel(p);
  });
}

void AddCloseButton(const PanelFrame& frame, std::function<void()> close) {
  const host::Vec2 box = frame.box->sizeDelta();
  const host::Vec2 at{box.x / 2 - L::kMenuButtonSize.x / 2 - L::kPanelPadding,
                      box.y / 2 - L::kMenuButtonSize.y / 2 - L::kPanelPadding};
  scene_kit::AddIconButton(frame.box, "CloseButton", at, L::kCloseIcon)
      ->AddListener(std::move(close));
}

host::TextLabel* AddPanelMessage(const PanelFrame& frame, const std::string& name,
                                 const std::string& messageKey) {
  const host::Vec2 box = frame.box->sizeDelta();
  return scene_kit::AddLocalizedLabel(frame.box, name, {box.x - 2 * L::kPanelPadding, 140}, {0, 30},
                                      messageKey, L::kRowFontSize, L::kTitleColor);
}

void AddPanelAnswers(const PanelFrame& frame, const std::vector<PanelAnswer>& answers) {
  const host::Vec2 box = frame.box->sizeDelta();
  const float y = -box.y / 2 + L::kPanelPadding + L::kPopupButtonSize.y / 2 + 20;
  const float pitch = L::kPopupButtonSize.x + 40;
  float x = -pitch * (static_cast<float>(answers.size()) - 1) / 2;
  for (const PanelAnswer& answer : answers) {
    host::Button* button = scene_kit::AddTextButton(frame.box, answer.name, L::kPopupButtonSize,
                                                    {x, y}, answer.captionKey);
    button->AddListener(answer.onClick);
    // Smaller than a wide button's caption, so that a longer word still fits.
    button->node()
        ->FindChild(std::string(answer.name) + "Label")
        ->GetComponent<host::TextLabel>()
        ->fontSize = L::kButtonFontSize * 0.8f;
    x += pitch;
  }
}
