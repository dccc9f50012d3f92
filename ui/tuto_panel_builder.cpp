#include <string>
#include <vector>

#include "board/enums.h"
#include "host/behaviour.h"
#include "host/device.h"
#include "host/resources.h"
#include "interaction/card.h"
#include "ui/game_layout.h"
#include "ui/panel_builders.h"
#include "ui/panel_frame.h"
#include "ui/tuto_panel.h"

namespace L = game_layout;
using Enums::CardColor;
using Enums::CardValue;
using host::Node;
using host::Vec2;
using scene_kit::AddImage;
using scene_kit::AddLabel;
using scene_kit::AddNode;

namespace {

// The pages' pictures are laid out from the game's own card faces, slots and icons.
constexpr Vec2 kArtCard = L::kCardSize;
constexpr float kArtStep = 40;  // a column's stacking step in the pictures
constexpr Vec2 kArrowSize{64, 64};
constexpr float kArtY = 110;    // the picture's centre on the page
constexpr float kTextY = -170;  // the text's centre under it
constexpr float kTextHeight = 220;
constexpr const char* kFoundationSlotSprite = "UI/FoundationSlot";

struct Page {
  Node* node;
  Node* art;
};

void ArtCard(const Page& page, CardColor suit, int rank, Vec2 at) {
  const std::string path = Card::FrontSpritePath(suit, static_cast<CardValue>(rank));
  AddImage(AddNode(page.art, "Art" + path.substr(path.rfind('/') + 1), kArtCard, at),
           host::Color::White(), path.c_str());
}
void ArtBack(const Page& page, Vec2 at) {
  AddImage(AddNode(page.art, "ArtBack", kArtCard, at), host::Color::White(), Card::kBackSpritePath);
}
void ArtSlot(const Page& page, Vec2 at, const char* mark = nullptr,
             const char* slot = L::kSlotSprite) {
  AddImage(AddNode(page.art, "ArtSlot", kArtCard, at), L::kSlotColor, slot);
  if (mark) AddImage(AddNode(page.art, "ArtMark", kArtCard, at), L::kResetSignColor, mark);
}
// Where a card goes: the arrows all point right, as the pictures read.
void ArtArrow(const Page& page, Vec2 at) {
  AddImage(AddNode(page.art, "ArtArrow", kArrowSize, at), L::kButtonColor, L::kNextIcon);
}
void ArtButton(const Page& page, const char* icon, Vec2 at) {
  Node* n = AddNode(page.art, "ArtButton", L::kMenuButtonSize, at);
  AddImage(n, L::kButtonColor, L::kRoundButtonSprite);
  AddImage(AddNode(n, "ArtButtonIcon", L::kMenuIconSize), L::kButtonTextColor, icon);
}

// A run of one suit fanned across: Ace to King.
void DrawFoundation(const Page& page) {
  for (int rank = 1; rank <= 13; ++rank)
    ArtCard(page, CardColor::hearts, rank, {(rank - 7) * kArtStep, 0});
}

// A black Nine goes onto the red Ten at the foot of a column.
void DrawTableau(const Page& page) {
  const CardColor column[] = {CardColor::spades, CardColor::hearts, CardColor::clubs,
                              CardColor::diamonds};
  for (int i = 0; i < 4; ++i) ArtCard(page, column[i], 13 - i, {90, 90 - i * kArtStep});
  ArtCard(page, CardColor::clubs, 9, {-190, 90 - 4 * kArtStep});
  ArtArrow(page, {-70, 90 - 4 * kArtStep});
}

// A King with the run on it moves into the empty column.
void DrawEmptyColumn(const Page& page) {
  ArtCard(page, CardColor::hearts, 13, {-190, 40});
  ArtCard(page, CardColor::spades, 12, {-190, 40 - kArtStep});
  ArtArrow(page, {-50, 0});
  ArtSlot(page, {110, 20});
}

// The stock turns cards onto the waste; an empty stock turns the waste over.
void DrawStock(const Page& page) {
  ArtBack(page, {-230, 0});
  ArtArrow(page, {-130, 0});
  const CardColor suits[] = {CardColor::diamonds, CardColor::spades, CardColor::hearts};
  const int ranks[] = {5, 8, 11};
  for (int i = 0; i < 3; ++i) ArtCard(page, suits[i], ranks[i], {-30 + i * kArtStep, 0});
  ArtSlot(page, {220, 0}, L::kResetStockSprite);
}

// A tap sends the Ace home; the bottom bar holds the hint and undo.
void DrawTapAndHelp(const Page& page) {
  ArtCard(page, CardColor::clubs, 1, {-230, 0});
  ArtArrow(page, {-130, 0});
  ArtSlot(page, {-30, 0}, nullptr, kFoundationSlotSprite);
  ArtButton(page, L::kHintIcon, {130, 0});
  ArtButton(page, L::kUndoIconSprite, {250, 0});
}

// A phone is tapped and a desktop clicked: the pages that say how to turn or send a card
// have a text for each.
const char* PointerVerbKey(const char* tapKey, const char* clickKey) {
  const host::Platform platform = host::Device::platform();
  return platform == host::Platform::Desktop || platform == host::Platform::Editor ? clickKey
                                                                                   : tapKey;
}

Page AddPage(TutoPanel* tuto, Node* box, float height, const std::string& textKey) {
  const int index = static_cast<int>(tuto->contents.size());
  Node* page =
      AddNode(box, "TutoPage" + std::to_string(index), {L::kTutoBoxSize.x, height}, {0, 0});
  Node* art = AddNode(page, "TutoArt", {L::kTutoBoxSize.x, height / 2}, {0, kArtY});
  scene_kit::AddLocalizedLabel(page, "TutoPageText",
                               {L::kTutoBoxSize.x - 2 * L::kPanelPadding, kTextHeight}, {0, kTextY},
                               textKey, L::kStatFontSize, L::kTitleColor)
      ->bold = false;
  tuto->contents.push_back(page);
  return {page, art};
}

}  // namespace

Node* BuildTutoPanel(Node* parent, const scene_kit::Canvas& canvas) {
  PanelFrame frame{};
  auto* tuto =
      AddPanel<TutoPanel>(parent, "TutoPanel", canvas, L::kTutoBoxSize, "lo_howtoplay", frame);
  AddCloseButton(frame, tuto);
  for (const char* icon : {L::kNextIcon, L::kPrevIcon})
    host::Resources::RegisterSprite(icon, {96, 96});
  const float pageHeight = L::kTutoBoxSize.y - 2 * L::kPanelTitleHeight - 2 * L::kPanelPadding;
  using Draw = void (*)(const Page&);
  const std::pair<const char*, Draw> pages[] = {
      {"lo_tuto1", DrawFoundation},
      {"lo_tuto2", DrawTableau},
      {"lo_tuto3", DrawEmptyColumn},
      {PointerVerbKey("lo_tuto4", "lo_tuto4_click"), DrawStock},
      {PointerVerbKey("lo_tuto5", "lo_tuto5_click"), DrawTapAndHelp}};
  for (const auto& [key, draw] : pages) draw(AddPage(tuto, frame.box, pageHeight, key));

  const float footerY = -L::kTutoBoxSize.y / 2 + L::kPanelPadding + L::kMenuButtonSize.y / 2;
  tuto->txtPage = AddLabel(frame.box, "PageText", {200, 60}, {0, footerY}, "", L::kRowFontSize,
                           L::kCaptionColor);
  const float arrowX = L::kTutoBoxSize.x / 2 - L::kPanelPadding - L::kMenuButtonSize.x / 2;
  host::BehaviourRef<TutoPanel> ref(tuto);
  auto* prev =
      scene_kit::AddIconButton(frame.box, "PrevPageButton", {-arrowX, footerY}, L::kPrevIcon);
  prev->AddListener([ref] {
    if (TutoPanel* t = ref.get()) t->OnButtonPrevPage();
  });
  auto* next =
      scene_kit::AddIconButton(frame.box, "NextPageButton", {arrowX, footerY}, L::kNextIcon);
  next->AddListener([ref] {
    if (TutoPanel* t = ref.get()) t->OnButtonNextPage();
  });
  tuto->btnPrev = prev->node();
  tuto->btnNext = next->node();
  return frame.panel;
}
