#include "ui/game_scene.h"

#include <algorithm>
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
#include "board/tableau_fan.h"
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
#include "scoring/result_panel.h"
#include "settings/background_manager.h"
#include "settings/sound_manager.h"
#include "ui/behaviour_settings.h"
#include "ui/column_place.h"
#include "ui/control_focus.h"
#include "ui/deal_number_label.h"
#include "ui/deals_builders.h"
#include "ui/game_layout.h"
#include "ui/key_pointer.h"
#include "ui/keyboard_play.h"
#include "ui/keyboard_shortcuts.h"
#include "ui/panel_builders.h"
#include "ui/scene_kit.h"
#include "ui/screen_fit.h"
#include "ui/start_panel.h"
#include "ui/ui_manager.h"
#include "undo/game_resume.h"
#include "undo/save_manager.h"

namespace L = game_layout;
using host::Node;
using host::Vec2;

namespace {

using scene_kit::AddButton;
using scene_kit::AddEdgeStrip;
using scene_kit::AddFullNode;
using scene_kit::AddIconButton;
using scene_kit::AddImage;
using scene_kit::AddLabel;
using scene_kit::AddNode;
using scene_kit::Canvas;

// A card-sized node in a pile column, on the top row or the tableaus' row. The screen's fit
// gives it its place; until then it stands where the portrait layout puts it.
Node* AddInColumn(Node* parent, const std::string& name, int column, ColumnPlace::Row row) {
  Node* n = AddNode(parent, name, L::kCardSize);
  n->SetAnchorMin({0.5f, 1});
  n->SetAnchorMax({0.5f, 1});
  const float fromTop = row == ColumnPlace::Row::Top ? L::kTopRowY : L::kTableauY;
  n->SetAnchoredPosition({(column - 3) * L::kColumnPitch, -fromTop});
  auto* place = n->AddComponent<ColumnPlace>();
  place->column = column;
  place->row = row;
  return n;
}

void RegisterSprites() {
  for (int suit = 0; suit < Constants::CARDS_COLORS; ++suit)
    for (int rank = 1; rank <= Constants::CARDS_IN_COLOR; ++rank)
      for (bool fourColour : {false, true})
        host::Resources::RegisterSprite(
            Card::FrontSpritePath(static_cast<Enums::CardColor>(suit),
                                  static_cast<Enums::CardValue>(rank), fourColour),
            L::kCardSize);
  host::Resources::RegisterSprite(Card::kBackSpritePath, L::kCardSize);
  host::Resources::RegisterSprite(L::kSlotSprite, L::kCardSize);
  host::Resources::RegisterSprite(L::kHighlightSprite, L::kCardSize);
  host::Resources::RegisterSprite(L::kResetStockSprite, L::kCardSize);
  host::Resources::RegisterSprite(L::kTopBarSprite, {1080, 150});
  host::Resources::RegisterSprite(L::kRoundButtonSprite, {120, 120});
  host::Resources::RegisterSprite(L::kButtonSprite, {360, 110});
  host::Resources::RegisterSprite(L::kPanelSprite, {900, 1100});
  host::Resources::RegisterSprite(L::kUndoIconSprite, {96, 96});
  host::Resources::RegisterSprite(L::kDimSprite, {8, 8});
  for (const char* icon : {L::kHintIcon, L::kAutocompleteIcon, L::kCloseIcon})
    host::Resources::RegisterSprite(icon, {96, 96});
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
Zone* AddZone(Node* parent, const std::string& name, int column, ColumnPlace::Row row) {
  Node* n = AddInColumn(parent, name, column, row);
  AddImage(n, L::kSlotColor, L::kSlotSprite, true);
  n->AddComponent<host::FadeGroup>();
  return n->AddComponent<Zone>();
}

void AddStackingLayout(Node* pile, float spacing) {
  auto* layout = pile->AddComponent<host::VerticalLayout>();
  layout->alignment = host::LayoutAlign::UpperCenter;
  layout->spacing = spacing;
}

void BuildTableaus(Node* board) {
  for (int i = 0; i < Constants::NUMBER_OF_TABLEAUS; ++i) {
    auto* t = AddZone<Tableau>(board, "Tableau" + std::to_string(i), i, ColumnPlace::Row::Tableau);
    t->node()->AddComponent<TableauFan>();
  }
}

void BuildFoundations(Node* board) {
  for (int i = 0; i < 4; ++i) {
    const int column = L::kFirstFoundationColumn + i;
    Node* slot = AddFullNode(board, "FoundationSlot" + std::to_string(i));
    auto* f =
        AddZone<Foundation>(slot, "Foundation" + std::to_string(i), column, ColumnPlace::Row::Top);
    AddStackingLayout(f->node(), -L::kCardSize.y);
    // Drawn over the pile's cards, and no child of the pile, which holds cards only.
    Node* highlight = AddInColumn(slot, "Highlight", column, ColumnPlace::Row::Top);
    AddImage(highlight, L::kHighlightColor, L::kHighlightSprite);
    f->cgHighlight = highlight->AddComponent<host::FadeGroup>();
    f->cgHighlight->alpha = 0;
    f->cgHighlight->blocksPointer = false;
  }
}

void BuildWasteAndStock(Node* board) {
  auto* waste = AddZone<Waste>(board, "Waste", L::kWasteColumn, ColumnPlace::Row::Top);
  waste->offset = L::kWasteFanStep;

  auto place = [](Node* parent, const std::string& name) {
    return AddInColumn(parent, name, L::kStockColumn, ColumnPlace::Row::Top);
  };
  Node* holder = AddFullNode(board, "StockHolder");
  AddImage(place(holder, "Graphics"), L::kSlotColor, L::kSlotSprite);
  Node* sign = place(holder, "ResetStock");
  AddImage(sign, L::kResetSignColor, L::kResetStockSprite);
  sign->SetActive(false);
  Node* stock = place(holder, "Stock");
  AddImage(stock, host::Color::White(), Card::kBackSpritePath, true);
  stock->AddComponent<Stock>();
}

// Above the piles and below the undo holder, so that the card a hint shows travels above it.
void BuildHintDimLayer(Node* board) {
  Node* dim = AddFullNode(board, "HintDimScreen");
  AddImage(dim, L::kHintDimColor, L::kDimSprite, true);
  auto* cg = dim->AddComponent<host::FadeGroup>();
  cg->alpha = 0;
  cg->blocksPointer = false;
  dim->AddComponent<HintDimScreen>()->speed = L::kDimFadeTime;
}

// Over the bottom menu's buttons, as dark as the board's hint dim layer.
void BuildHintDimOverMenu(Node* menu, Node* board) {
  Node* dim = AddFullNode(menu, "HintDimBar");
  AddImage(dim, L::kHintDimColor, L::kDimSprite);
  auto* cg = dim->AddComponent<host::FadeGroup>();
  cg->alpha = 0;
  cg->blocksPointer = false;
  board->FindChild("HintDimScreen")->GetComponent<HintDimScreen>()->mirror = cg;
}

Node* BuildBoard(Node* parent, const Canvas& canvas) {
  Node* board = AddFullNode(parent, "Board");
  board->AddComponent<host::FadeGroup>();
  BuildBackgrounds(board, canvas);
  BuildTableaus(board);
  // The top row comes after the tableaus so that cards dealt from the stock fly above them.
  BuildFoundations(board);
  BuildWasteAndStock(board);
  BuildHintDimLayer(board);
  AddFullNode(board, "UndoHolder")->SetTag("UndoHolder");
  board->AddComponent<BoardManager>();
  return board;
}

MatchStatistics* BuildManagers(Node* parent) {
  Node* managers = AddNode(parent, "Managers", {0, 0});
  AddNode(managers, "AnimationQueue", {0, 0})->AddComponent<AnimationQueueController>();
  auto* stats = AddNode(managers, "MatchStatistics", {0, 0})->AddComponent<MatchStatistics>();
  Node* sound = AddNode(managers, "SoundManager", {0, 0});
  sound->AddComponent<host::AudioSource>();
  sound->AddComponent<SoundManager>();
  AddNode(managers, "SaveManager", {0, 0})->AddComponent<SaveManager>();
  AddNode(managers, "HintManager", {0, 0})->AddComponent<HintManager>();
  AddNode(managers, "ApplicationPauseWatcher", {0, 0})->AddComponent<ApplicationPauseWatcher>();
  auto* animator = AddNode(managers, "TweenAnimator", {0, 0})->AddComponent<TweenAnimator>();
  animator->shakePower = L::kAnimatorShakePower;
  animator->shakeSpeed = L::kAnimatorShakeSpeed;
  return stats;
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
  AddIconButton(panel, "AutocompleteButton", {-x, 0}, L::kAutocompleteIcon)->AddListener([ref] {
    if (Autocomplete* a = ref.get()) a->StartAutocomplete();
  });
  AddIconButton(panel, "AutocompleteCloseButton", {x, 0}, L::kCloseIcon)->AddListener([ref] {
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

// The top bar: time, moves, score and the deal's number, each under its caption.
void BuildTopBar(Node* parent, const Canvas& canvas, MatchStatistics* stats) {
  Node* bar = AddEdgeStrip(parent, "TopUI", 1, L::kTopBar);
  bar->SetTag("TopUI");
  AddImage(bar, L::kTopBarColor, L::kTopBarSprite);
  constexpr int kColumns = 4;
  // Over the board's middle, as the bottom menu's buttons are, however wide the screen, and
  // clear of the pause button at either end so the row stays centred.
  const float column = std::min(canvas.size.x - 2 * L::kPauseRoom, L::kReferenceWidth) / kColumns;
  const char* captionKeys[] = {"lo_time", "lo_moves", "lo_score", "lo_deal"};
  const char* names[] = {"Time", "Moves", "Score", "DealNumber"};
  const char* initial[] = {"00:00", "0", "0", "-"};
  host::TextLabel* labels[kColumns];
  for (int i = 0; i < kColumns; ++i) {
    const float x = (i - (kColumns - 1) / 2.0f) * column;
    scene_kit::AddLocalizedLabel(bar, std::string(names[i]) + "Caption", {column, 28}, {x, 22},
                                 captionKeys[i], L::kCaptionFontSize, L::kCaptionColor);
    // Ten digits of a deal number fit a quarter of the bar only a size smaller.
    const float size = i == 3 ? L::kCounterFontSize * 0.75f : L::kCounterFontSize;
    labels[i] = AddLabel(bar, std::string(names[i]) + "Text", {column, 44}, {x, -12}, initial[i],
                         size, L::kTitleColor);
  }
  stats->timeText = labels[0];
  stats->movesText = labels[1];
  stats->scoreText = labels[2];
  bar->AddComponent<DealNumberLabel>()->text = labels[3];
}

// The strip above the top bar that a phone's banner covers; no height until the start-up
// sizes it for the banner.
Node* BuildTopBackground(Node* parent) {
  Node* strip = AddEdgeStrip(parent, "TopBg", 1, 0);
  AddImage(strip, L::kTopBarColor, L::kTopBarSprite);
  return strip;
}

// The bars around the board take the colour of the board the player chose.
void WireBarColours(Node* board, std::initializer_list<Node*> bars) {
  const auto managers = board->GetComponentsInChildren<BackgroundManager>(true);
  if (managers.empty()) return;
  BackgroundManager* manager = managers.front();
  manager->barColors.assign(std::begin(L::kBarColors), std::end(L::kBarColors));
  for (Node* bar : bars)
    if (auto* image = bar ? bar->GetComponent<host::Image>() : nullptr)
      manager->bars.push_back(image);
}

}  // namespace

void BuildGameScene() {
  RegisterSprites();
  RegisterTemplates();
  const Canvas canvas = scene_kit::MeasureCanvas();

  Node* root = host::Engine::Current().sceneRoot();
  Node* canvasNode = root->AddChild(Node::Create("Canvas"));
  canvasNode->SetSizeDelta(canvas.size);
  canvasNode->SetLocalScale({canvas.scale, canvas.scale, 1});
  canvasNode->SetPosition({static_cast<float>(host::Device::screenWidth()) / 2,
                           static_cast<float>(host::Device::screenHeight()) / 2, 0});
  canvasNode->AddComponent<BehaviourSettings>();

  auto* fit = canvasNode->AddComponent<ScreenFit>();

  Node* uiNode = AddFullNode(canvasNode, "UIManager");
  auto* ui = uiNode->AddComponent<UIManager>();
  // The board and its top bar move together when a banner takes the top of a phone's screen.
  Node* topBoard = AddFullNode(uiNode, "TopBoard");
  Node* board = BuildBoard(topBoard, canvas);
  fit->board = board;
  BuildStillWinnableIndicator(topBoard, canvas);
  BuildTopBar(topBoard, canvas, BuildManagers(uiNode));
  ui->rectTopBoard = topBoard;
  ui->rectTopBg = BuildTopBackground(uiNode);
  const BottomMenu menu = BuildBottomMenu(uiNode, canvas, ui);
  ui->rectBottomMenu = menu.menu;
  BuildHintDimOverMenu(menu.menu, board);
  WireBarColours(board, {menu.menu, topBoard->FindChild("TopUI"), ui->rectTopBg});
  BuildAutocompletePanel(uiNode);
  board->GetComponent<BoardManager>()->noMoreMovesPopup = BuildNoMovePanel(uiNode, canvas);
  ui->startPanel = BuildStartPanel(uiNode, canvas, ui);
  host::Button* pause =
      BuildPauseButton(topBoard->FindChild("TopUI"), BuildStopPanel(uiNode, canvas));
  ui->startPanel->buttons = {menu.newGame, menu.hint, menu.undo, pause};
  BuildResumeButton(ui->startPanel, ui,
                    AddNode(uiNode, "GameResume", {0, 0})->AddComponent<GameResume>());
  SettingPanel* settings = BuildSettingPanel(uiNode, canvas);
  WireMenuPanels(menu, settings, BuildStatPanel(uiNode, canvas));
  ui->tutoPanel = BuildTutoPanel(uiNode, canvas);
  ui->resultPanel = BuildResultPanel(uiNode, canvas);
  ui->panelQuit = BuildQuitPanel(uiNode, canvas);
  WireResetGameButtons(uiNode);
  Node* keyboard = AddNode(uiNode, "Keyboard", {0, 0});
  // In this order each frame: the keys are routed, then the pointer events they ask for go
  // out, then the focus follows.
  keyboard->AddComponent<KeyboardShortcuts>();
  keyboard->AddComponent<KeyPointer>();
  keyboard->AddComponent<ControlFocus>();
  keyboard->AddComponent<KeyboardPlay>();
}
