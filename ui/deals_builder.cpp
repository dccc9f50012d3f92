#include <string>

#include "assist/still_winnable.h"
#include "host/button.h"
#include "ui/deal_number_panel.h"
#include "ui/deals_builders.h"
#include "ui/game_layout.h"
#include "ui/panel_frame.h"

namespace L = game_layout;
using host::Node;
using host::Vec2;
using scene_kit::AddLabel;
using scene_kit::AddNode;
using scene_kit::AddTextButton;

namespace {

constexpr Vec2 kKeySize{150, 96};
constexpr float kKeyGap = 18;
constexpr int kKeyRows = 5;
constexpr float kDigitsHeight = 100;
// As wide as the other popups, so that the title clears the close control.
constexpr Vec2 kDealBoxSize{L::kPopupSize.x, L::kPanelTitleHeight + kDigitsHeight +
                                                 kKeyRows* kKeySize.y + (kKeyRows - 1) * kKeyGap +
                                                 5 * L::kPanelPadding};

// A key of the pad: its caption is the digit itself, the same in every language.
host::Button* AddDigitKey(Node* box, int digit, Vec2 at) {
  const std::string name = "Digit" + std::to_string(digit);
  host::Button* key = AddTextButton(box, name, kKeySize, at, "");
  key->node()->FindChild(name + "Label")->GetComponent<host::TextLabel>()->text =
      std::to_string(digit);
  return key;
}

template <class F>
void OnClick(host::Button* button, host::BehaviourRef<DealNumberPanel> ref, F call) {
  button->AddListener([ref, call] {
    if (DealNumberPanel* p = ref.get()) call(*p);
  });
}

}  // namespace

// A phone's number pad, 1 2 3 / 4 5 6 / 7 8 9 / delete 0, over a deal button as wide as
// the pad: a key's width holds a digit, not the word for dealing in every language.
DealNumberPanel* BuildDealNumberPanel(Node* parent, const scene_kit::Canvas& canvas) {
  PanelFrame frame{};
  auto* panel = AddPanel<DealNumberPanel>(parent, "DealNumberPanel", canvas, kDealBoxSize,
                                          "lo_dealnumber_title", frame);
  AddCloseButton(frame, panel);
  host::BehaviourRef<DealNumberPanel> ref(panel);
  const float top = kDealBoxSize.y / 2 - L::kPanelPadding - L::kPanelTitleHeight;
  panel->digitsText =
      AddLabel(frame.box, "DealDigitsText", {kDealBoxSize.x, kDigitsHeight},
               {0, top - kDigitsHeight / 2}, "_", L::kPanelTitleFontSize, L::kTitleColor);
  const float firstRow = top - kDigitsHeight - L::kPanelPadding - kKeySize.y / 2;
  const auto at = [firstRow](int column, int row) {
    return Vec2{(column - 1) * (kKeySize.x + kKeyGap), firstRow - row * (kKeySize.y + kKeyGap)};
  };
  for (int d = 1; d <= 9; ++d) {
    auto* key = AddDigitKey(frame.box, d, at((d - 1) % 3, (d - 1) / 3));
    OnClick(key, ref, [d](DealNumberPanel& p) { p.TypeDigit(d); });
  }
  OnClick(AddDigitKey(frame.box, 0, at(1, 3)), ref, [](DealNumberPanel& p) { p.TypeDigit(0); });
  auto* erase = AddTextButton(frame.box, "DigitDeleteButton", kKeySize, at(0, 3), "lo_delete");
  erase->node()->FindChild("DigitDeleteButtonLabel")->GetComponent<host::TextLabel>()->fontSize =
      L::kButtonFontSize * 0.6f;
  OnClick(erase, ref, [](DealNumberPanel& p) { p.DeleteDigit(); });
  const Vec2 dealSize{3 * kKeySize.x + 2 * kKeyGap, kKeySize.y};
  OnClick(AddTextButton(frame.box, "DealButton", dealSize, at(1, 4), "lo_dealnumber_ok"), ref,
          [](DealNumberPanel& p) { p.OnButtonDeal(); });
  return panel;
}

// The behaviour lies on a node of its own that stays active, so that it keeps watching while
// the answer is hidden.
void BuildStillWinnableIndicator(Node* parent, const scene_kit::Canvas& canvas) {
  constexpr float kHeight = 64;
  // Just above the bottom menu, on the bottom edge whatever size the screen gives it.
  Node* holder = AddNode(parent, "StillWinnableHolder", {0, 0});
  holder->SetAnchorMin({0.5f, 0});
  holder->SetAnchorMax({0.5f, 0});
  holder->SetAnchoredPosition({0, L::kBottomMenuHeight + kHeight / 2 + 8});
  Node* indicator = AddNode(holder, "StillWinnable", {canvas.size.x, kHeight});
  auto* behaviour = holder->AddComponent<StillWinnable>();
  behaviour->indicator = indicator;
  behaviour->text = AddLabel(indicator, "StillWinnableText", {canvas.size.x, 36}, {0, 12}, "",
                             L::kCaptionFontSize * 1.2f, L::kTitleColor);
  scene_kit::AddLocalizedLabel(indicator, "StillWinnableNote", {canvas.size.x, 26}, {0, -18},
                               "lo_stillwinnable_note", L::kCaptionFontSize * 0.85f,
                               L::kCaptionColor);
  indicator->SetActive(false);
}
