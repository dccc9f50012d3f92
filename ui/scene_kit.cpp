#include "ui/scene_kit.h"

#include "host/device.h"
#include "host/resources.h"
#include "settings/localized_text.h"
#include "ui/board_layout.h"
#include "ui/clickable_behaviour.h"
#include "ui/game_layout.h"

namespace L = game_layout;
using host::Node;
using host::Vec2;

namespace scene_kit {

Canvas MeasureCanvas() {
  const board_layout::Metrics m =
      board_layout::Measure(host::Device::screenWidth(), host::Device::screenHeight(),
                            host::Device::platform(), host::Device::pixelRatio());
  return {m.scale, m.size};
}

Node* AddFullNode(Node* parent, const std::string& name, Vec2 inset, Vec2 position) {
  Node* n = parent->AddChild(Node::Create(name));
  n->SetAnchorMin({0, 0});
  n->SetAnchorMax({1, 1});
  n->SetSizeDelta({-inset.x, -inset.y});
  n->SetAnchoredPosition(position);
  return n;
}

Node* AddEdgeStrip(Node* parent, const std::string& name, float edge, float height) {
  Node* n = parent->AddChild(Node::Create(name));
  n->SetAnchorMin({0, edge});
  n->SetAnchorMax({1, edge});
  n->SetPivot({0.5f, edge});
  n->SetSizeDelta({0, height});
  n->SetAnchoredPosition({});
  return n;
}

Node* AddNode(Node* parent, const std::string& name, Vec2 size, Vec2 position) {
  Node* n = parent->AddChild(Node::Create(name));
  n->SetSizeDelta(size);
  n->SetAnchoredPosition(position);
  return n;
}

host::Image* AddImage(Node* n, host::Color color, const char* sprite, bool takesPointer) {
  auto* image = n->AddComponent<host::Image>();
  image->color = color;
  if (sprite) image->sprite = host::Resources::LoadSprite(sprite);
  image->raycastTarget = takesPointer;
  return image;
}

host::TextLabel* AddLabel(Node* parent, const std::string& name, Vec2 size, Vec2 at,
                          const std::string& text, float fontSize, host::Color color) {
  auto* label = AddNode(parent, name, size, at)->AddComponent<host::TextLabel>();
  label->text = text;
  label->fontSize = fontSize;
  label->bold = true;
  label->color = color;
  return label;
}

host::TextLabel* AddLocalizedLabel(Node* parent, const std::string& name, Vec2 size, Vec2 at,
                                   const std::string& key, float fontSize, host::Color color) {
  host::TextLabel* label = AddLabel(parent, name, size, at, "", fontSize, color);
  if (key.empty()) return label;  // the code fills it
  auto* localized = label->node()->AddComponent<LocalizedText>();
  localized->key = key;
  localized->text = label;
  return label;
}

host::Button* AddButton(Node* parent, const std::string& name, Vec2 size, Vec2 at,
                        const char* sprite, host::Color color) {
  Node* n = AddNode(parent, name, size, at);
  AddImage(n, color, sprite, true);
  // The click comes first, so that it sounds as the control was at the press (the sound
  // button's own click is heard when it turns the sound off).
  n->AddComponent<ClickableBehaviour>();
  return n->AddComponent<host::Button>();
}

host::Button* AddIconButton(Node* parent, const std::string& name, Vec2 at, const char* icon) {
  auto* button =
      AddButton(parent, name, L::kMenuButtonSize, at, L::kRoundButtonSprite, L::kButtonColor);
  AddImage(AddNode(button->node(), name + "Icon", L::kMenuIconSize), L::kButtonTextColor, icon);
  return button;
}

host::Button* AddTextButton(Node* parent, const std::string& name, Vec2 size, Vec2 at,
                            const std::string& captionKey) {
  auto* button = AddButton(parent, name, size, at, L::kButtonSprite, L::kButtonColor);
  AddLocalizedLabel(button->node(), name + "Label", {size.x - 2 * L::kButtonTextInset, size.y}, {},
                    captionKey, L::kButtonFontSize, L::kButtonTextColor);
  return button;
}

}  // namespace scene_kit
