#include "ui/game_scene.h"

#include <algorithm>
#include <functional>
#include <string>

#include "animation/animation_queue_controller.h"
#include "animation/application_pause_watcher.h"
#include "animation/tween_animator.h"
#include "assist/autocomplete.h"
#include "assist/hint_dim_screen.h"
#include "assist/hint_manager.h"
#include "board/board_manager.h"
#include "board/constants.h"
#include "board/foundation.h"
#include "board/stock.h"
#include "board/tableau.h"
#include "board/waste.h"
#include "host/audio_source.h"
#include "host/button.h"
#include "host/device.h"
#include "host/engine.h"
#include "host/fade_group.h"
#include "host/image.h"
#include "host/layout_element.h"
#include "host/layout_group.h"
#include "host/resources.h"
#include "host/text_label.h"
#include "interaction/card.h"
#include "scoring/match_statistics.h"
#include "settings/sound_manager.h"
#include "ui/behaviour_settings.h"
#include "ui/game_layout.h"
#include "ui/ui_manager.h"
#include "undo/save_manager.h"

namespace L = game_layout;
using host::Node;
using host::Vec2;

namespace {

// The canvas in layout units; its top edge is at +height / 2.
struct Canvas {
  float scale;
  Vec2 size;
};

Canvas MeasureCanvas() {
  const float w = static_cast<float>(host::Device::screenWidth());
  const float h = static_cast<float>(host::Device::screenHeight());
  const float scale = std::min(w / L::kReferenceWidth, h / L::kReferenceHeight);
  return {scale, {w / scale, h / scale}};
}

Node* AddNode(Node* parent, const std::string& name, Vec2 size, Vec2 position = {}) {
  Node* n = parent->AddChild(Node::Create(name));
  n->SetSizeDelta(size);
  n->SetAnchoredPosition(position);
  return n;
}

host::Image* AddImage(Node* n, host::Color color, const char* sprite = nullptr,
                      bool takesPointer = false) {
  auto* image = n->AddComponent<host::Image>();
  image->color = color;
  if (sprite) image->sprite = host::Resources::LoadSprite(sprite);
  image->raycastTarget = takesPointer;
  return image;
}

// Centre of a top-row or first-tableau pile in a column, relative to the canvas centre.
Vec2 PilePosition(const Canvas& canvas, int column, float fromTop) {
  return {(column - 3) * L::kColumnPitch, canvas.size.y / 2 - fromTop};
}

void RegisterSprites() {
  for (int suit = 0; suit < Constants::CARDS_COLORS; ++suit)
    for (int rank = 1; rank <= Constants::CARDS_IN_COLOR; ++rank)
      host::Resources::RegisterSprite(Card::FrontSpritePath(static_cast<Enums::CardColor>(suit),
                                                            static_cast<Enums::CardValue>(rank)),
                                      L::kCardSize);
  host::Resources::RegisterSprite(Card::kBackSpritePath, L::kCardSize);
  host::Resources::RegisterSprite(L::kSlotSprite, L::kCardSize);
  host::Resources::RegisterSprite(L::kHighlightSprite, L::kCardSize);
  host::Resources::RegisterSprite(L::kResetStockSprite, L::kCardSize);
  host::Resources::RegisterSprite(L::kDimSprite, {8, 8});
  host::Resources::RegisterSprite(L::kPanelSprite, L::kAutocompletePanelSize);
  for (const char* icon : {L::kHintIcon, L::kAutocompleteIcon, L::kCloseIcon})
    host::Resources::RegisterSprite(icon, L::kIconSize);
}

std::shared_ptr<Node> MakeCard() {
  auto n = Node::Create("CardPrefab");
  n->SetSizeDelta(L::kCardSize);
  n->AddComponent<Card>();
  AddImage(n.get(), host::Color::White(), Card::kBackSpritePath, true);
  n->AddComponent<host::FadeGroup>();
  auto* element = n->AddComponent<host::LayoutElement>();
  element->minWidth = L::kCardSize.x;
  element->minHeight = L::kCardSize.y;
  return n;
}

std::shared_ptr<Node> MakeRaycastHelper() {
  auto n = Node::Create("RaycastHelper");
  n->SetTag("RaycastHelper");
  n->SetSizeDelta(L::kCardSize);
  AddImage(n.get(), {1, 1, 1, 0}, nullptr, true);
  return n;
}

void RegisterTemplates() {
  host::Resources::RegisterTemplate("CardPrefabs/CardPrefab", MakeCard);
  host::Resources::RegisterTemplate("RaycastHelper", MakeRaycastHelper);
}

// A pile's zone node: its slot picture takes the pointer so that an empty pile still
// receives drops and taps; its fade group is the zone lock.
template <class Zone>
Zone* AddZone(Node* parent, const std::string& name, Vec2 position) {
  Node* n = AddNode(parent, name, L::kCardSize, position);
  AddImage(n, L::kSlotColor, L::kSlotSprite, true);
  n->AddComponent<host::FadeGroup>();
  return n->AddComponent<Zone>();
}

void AddStackingLayout(Node* pile, float spacing) {
  auto* layout = pile->AddComponent<host::VerticalLayout>();
  layout->alignment = host::LayoutAlign::UpperCenter;
  layout->spacing = spacing;
}

void BuildTableaus(Node* board, const Canvas& canvas) {
  for (int i = 0; i < Constants::NUMBER_OF_TABLEAUS; ++i) {
    auto* t = AddZone<Tableau>(board, "Tableau" + std::to_string(i),
                               PilePosition(canvas, i, L::kTableauY));
    AddStackingLayout(t->node(), Constants::TABLEAU_SPACING);
  }
}

void BuildFoundations(Node* board, const Canvas& canvas) {
  for (int i = 0; i < 4; ++i) {
    const Vec2 at = PilePosition(canvas, L::kFirstFoundationColumn + i, L::kTopRowY);
    Node* slot = AddNode(board, "FoundationSlot" + std::to_string(i), canvas.size);
    auto* f = AddZone<Foundation>(slot, "Foundation" + std::to_string(i), at);
    AddStackingLayout(f->node(), -L::kCardSize.y);
    // Drawn over the pile's cards, and no child of the pile, which holds cards only.
    Node* highlight = AddNode(slot, "Highlight", L::kCardSize, at);
    AddImage(highlight, L::kHighlightColor, L::kHighlightSprite);
    f->cgHighlight = highlight->AddComponent<host::FadeGroup>();
    f->cgHighlight->alpha = 0;
    f->cgHighlight->blocksPointer = false;
  }
}

void BuildWasteAndStock(Node* board, const Canvas& canvas) {
  auto* waste = AddZone<Waste>(board, "Waste", PilePosition(canvas, L::kWasteColumn, L::kTopRowY));
  waste->offset = L::kWasteFanStep;

  const Vec2 at = PilePosition(canvas, L::kStockColumn, L::kTopRowY);
  Node* holder = AddNode(board, "StockHolder", canvas.size);
  AddImage(AddNode(holder, "Graphics", L::kCardSize, at), L::kSlotColor, L::kSlotSprite);
  Node* sign = AddNode(holder, "ResetStock", L::kCardSize, at);
  AddImage(sign, L::kResetSignColor, L::kResetStockSprite);
  sign->SetActive(false);
  Node* stock = AddNode(holder, "Stock", L::kCardSize, at);
  AddImage(stock, host::Color::White(), Card::kBackSpritePath, true);
  stock->AddComponent<Stock>();
}

// Above the piles and below the undo holder, so that the card a hint shows travels above it.
void BuildHintDimLayer(Node* board, const Canvas& canvas) {
  Node* dim = AddNode(board, "HintDimScreen", canvas.size);
  AddImage(dim, L::kHintDimColor, L::kDimSprite, true);
  auto* cg = dim->AddComponent<host::FadeGroup>();
  cg->alpha = 0;
  cg->blocksPointer = false;
  dim->AddComponent<HintDimScreen>()->speed = L::kDimFadeTime;
}

Node* BuildBoard(Node* parent, const Canvas& canvas) {
  Node* board = AddNode(parent, "Board", canvas.size);
  board->AddComponent<host::FadeGroup>();
  AddImage(AddNode(board, "Background", canvas.size), L::kBoardColor);
  BuildTableaus(board, canvas);
  // The top row comes after the tableaus so that cards dealt from the stock fly above them.
  BuildFoundations(board, canvas);
  BuildWasteAndStock(board, canvas);
  BuildHintDimLayer(board, canvas);
  AddNode(board, "UndoHolder", canvas.size)->SetTag("UndoHolder");
  board->AddComponent<BoardManager>();
  return board;
}

void BuildManagers(Node* parent) {
  Node* managers = AddNode(parent, "Managers", {0, 0});
  AddNode(managers, "AnimationQueue", {0, 0})->AddComponent<AnimationQueueController>();
  AddNode(managers, "MatchStatistics", {0, 0})->AddComponent<MatchStatistics>();
  Node* sound = AddNode(managers, "SoundManager", {0, 0});
  sound->AddComponent<host::AudioSource>();
  sound->AddComponent<SoundManager>();
  AddNode(managers, "SaveManager", {0, 0})->AddComponent<SaveManager>();
  AddNode(managers, "HintManager", {0, 0})->AddComponent<HintManager>();
  AddNode(managers, "TweenAnimator", {0, 0})->AddComponent<TweenAnimator>();
  AddNode(managers, "ApplicationPauseWatcher", {0, 0})->AddComponent<ApplicationPauseWatcher>();
}

Node* BuildBottomMenu(Node* parent, const Canvas& canvas) {
  Node* menu = AddNode(parent, "rectBottomMenu", {canvas.size.x, L::kBottomMenuHeight});
  // Anchored to the bottom edge; shown at y = 0, hidden one bar height lower.
  menu->SetAnchorMin({0.5f, 0});
  menu->SetAnchorMax({0.5f, 0});
  menu->SetPivot({0.5f, 0});
  menu->SetAnchoredPosition({0, UIManager::kBottomMenuHiddenY});
  AddImage(menu, L::kBottomMenuColor, nullptr, true);
  return menu;
}

Node* AddIconButton(Node* parent, const std::string& name, Vec2 at, const char* icon,
                    std::function<void()> onClick) {
  Node* n = AddNode(parent, name, L::kIconButtonSize, at);
  AddImage(n, L::kIconButtonColor, nullptr, true);
  AddImage(AddNode(n, name + "Icon", L::kIconSize), L::kIconColor, icon);
  n->AddComponent<host::Button>()->AddListener(std::move(onClick));
  return n;
}

void BuildHintButton(Node* menu, HintManager* hints) {
  host::BehaviourRef<HintManager> ref(hints);
  AddIconButton(menu, "HintButton", {L::kHintButtonX, 0}, L::kHintIcon, [ref] {
    if (HintManager* h = ref.get()) h->TryHint();
  });
}

// The offer to finish the game: it pauses the game while shown, so it lies above the board
// and the bottom menu; its behaviour keeps running while the panel is hidden.
void BuildAutocompletePanel(Node* parent) {
  Node* panel =
      AddNode(parent, "AutocompletePanel", L::kAutocompletePanelSize, {0, L::kAutocompletePanelY});
  AddImage(panel, L::kAutocompletePanelColor, L::kPanelSprite, true);
  panel->AddComponent<host::FadeGroup>();
  auto* autocomplete = panel->AddComponent<Autocomplete>();
  host::BehaviourRef<Autocomplete> ref(autocomplete);
  const float x = L::kAutocompletePanelSize.x / 4;
  AddIconButton(panel, "AutocompleteButton", {-x, 0}, L::kAutocompleteIcon, [ref] {
    if (Autocomplete* a = ref.get()) a->StartAutocomplete();
  });
  AddIconButton(panel, "AutocompleteCloseButton", {x, 0}, L::kCloseIcon, [ref] {
    if (Autocomplete* a = ref.get()) a->OnHide();
  });
}

// The buttons that start another game stay off while autocomplete plays the game out.
void WireResetGameButtons(Node* root) {
  const auto found = root->GetComponentsInChildren<Autocomplete>(true);
  if (found.empty()) return;
  Autocomplete* autocomplete = found.front();
  autocomplete->buttons.clear();
  for (auto* button : root->GetComponentsInChildren<host::Button>(true)) {
    const std::string& name = button->node()->name();
    if (name == "NewGameButton" || name == "ReplayButton") autocomplete->buttons.push_back(button);
  }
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

Node* BuildStartPanel(Node* parent, const Canvas& canvas, UIManager* ui) {
  Node* panel = AddNode(parent, "StartPanel", canvas.size);
  panel->AddComponent<host::FadeGroup>();
  AddImage(panel, L::kPanelDimColor, nullptr, true);
  AddLabel(panel, "Title", {canvas.size.x, 120}, {0, 200}, "Upturn", L::kTitleFontSize,
           L::kTitleColor);
  Node* play = AddNode(panel, "PlayButton", L::kPlayButtonSize, {0, -60});
  AddImage(play, L::kButtonColor, nullptr, true);
  auto* button = play->AddComponent<host::Button>();
  AddLabel(play, "PlayLabel", L::kPlayButtonSize, {}, "Play", L::kButtonFontSize,
           L::kButtonTextColor);
  host::NodeRef panelRef(panel);
  host::BehaviourRef<UIManager> uiRef(ui);
  button->AddListener([panelRef, uiRef] {
    if (Node* p = panelRef.get()) p->SetActive(false);
    if (UIManager* u = uiRef.get()) u->OnButtonStartGame();
  });
  // Shown by the screen flow once every manager is up.
  panel->SetActive(false);
  return panel;
}

}  // namespace

void BuildGameScene() {
  RegisterSprites();
  RegisterTemplates();
  const Canvas canvas = MeasureCanvas();

  Node* root = host::Engine::Current().sceneRoot();
  Node* canvasNode = root->AddChild(Node::Create("Canvas"));
  canvasNode->SetSizeDelta(canvas.size);
  canvasNode->SetLocalScale({canvas.scale, canvas.scale, 1});
  canvasNode->SetPosition({static_cast<float>(host::Device::screenWidth()) / 2,
                           static_cast<float>(host::Device::screenHeight()) / 2, 0});
  canvasNode->AddComponent<BehaviourSettings>();

  Node* uiNode = AddNode(canvasNode, "UIManager", canvas.size);
  auto* ui = uiNode->AddComponent<UIManager>();
  BuildBoard(uiNode, canvas);
  BuildManagers(uiNode);
  ui->rectBottomMenu = BuildBottomMenu(uiNode, canvas);
  BuildHintButton(ui->rectBottomMenu, uiNode->GetComponentsInChildren<HintManager>(true).front());
  BuildAutocompletePanel(uiNode);
  ui->startPanel = BuildStartPanel(uiNode, canvas, ui);
  WireResetGameButtons(uiNode);
}
