#include "game_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "animation/animation_queue_controller.h"
#include "app/board_landing_point.h"
#include "app/visible_point.h"
#include "assist/autocomplete.h"
#include "assist/hint_manager.h"
#include "board/board_manager.h"
#include "board/stock.h"
#include "board/waste.h"
#include "board_invariants.h"
#include "host/fade_group.h"
#include "host/input.h"
#include "host/random.h"
#include "host/scene_manager.h"
#include "host/time.h"
#include "interaction/card.h"
#include "scoring/match_statistics.h"
#include "ui/game_scene.h"
#include "ui/ui_manager.h"

void GameTest::StartEngine(uint32_t seed) {
  engine_.reset();
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps apart the same case run at once from two checkouts.
  prefsFolder_ =
      (std::filesystem::path(::testing::TempDir()) / "upturn_game_tests" /
       (std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(getpid())))
          .string();
  std::filesystem::remove_all(prefsFolder_);
  std::filesystem::create_directories(prefsFolder_);
  if (!seedPrefs_.empty())
    std::ofstream(std::filesystem::path(prefsFolder_) / "prefs.json") << seedPrefs_;
  RestartEngine(seed);
}

void GameTest::RestartEngine(uint32_t seed, const std::function<void()>& whileStopped) {
  engine_.reset();
  if (whileStopped) whileStopped();
  host::EngineConfig config = config_;
  config.prefsFolder = prefsFolder_;
  // The game's own locale files, unless a test gives a folder of its own.
  if (config.assetsFolder.empty()) config.assetsFolder = UPTURN_SOURCE_DIR "/assets";
  engine_ = std::make_unique<host::Engine>(config);
  host::Random::FixSeed(seed);
  BeforeSceneLoad();
  host::SceneManager::RegisterScene("Game", BuildGameScene);
  host::SceneManager::LoadSceneNow("Game");
  if (!keepHowtoCheck_ && UIManager::instance) UIManager::instance->StopCoroutine("coCheckHowto");
  Frames(1);
}

std::string GameTest::PrefsOnDisk() const {
  std::ifstream in(std::filesystem::path(prefsFolder_) / "prefs.json");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void GameTest::TearDown() {
  engine_.reset();
  std::filesystem::remove_all(prefsFolder_);
}

void GameTest::Key(host::Key key, bool ctrl, bool shift) {
  host::InputEvent e;
  e.type = host::InputEvent::Type::KeyDown;
  e.key = key;
  e.ctrl = ctrl;
  e.shift = shift;
  engine_->PushInput(e);
  Frames(1);
}

void GameTest::Arrange(const std::vector<PileSetup>& position) {
  EmptyBoard();
  ParkStock();
  Put(position);
}

std::vector<std::string> GameTest::Suit(const std::string& suit, int upTo) {
  static const char* kRanks[] = {"Ace",   "Two",  "Three", "Four", "Five",  "Six", "Seven",
                                 "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};
  std::vector<std::string> cards;
  for (int i = 0; i < upTo; ++i) cards.push_back(suit + "_" + kRanks[i]);
  return cards;
}

bool GameTest::Settle(double bound) {
  const double end = host::Time::unscaledTime() + bound;
  while (host::Time::unscaledTime() < end) {
    if (AtRest()) {
      Frames(2);  // the position check runs a frame after a landing
      if (AtRest()) return true;
    }
    Frames(1);
  }
  return false;
}

bool GameTest::AtRest() {
  if (Autocomplete::instance->IsOfferShown()) return true;
  return queue().IsSettled() && Node("UndoHolder")->childCount() == 0 &&
         !HintManager::instance->isInHintMode && !Autocomplete::instance->IsRunning() &&
         !DimLayerBlocks() && (!board().IsBoardLocked() || board().isGameWon);
}

bool GameTest::DimLayerBlocks() {
  return Node("HintDimScreen")->GetComponent<host::FadeGroup>()->blocksPointer;
}

void GameTest::ExpectSettledAndSoundBoard() {
  ASSERT_TRUE(Settle()) << "operation \"" << queue().lastRunAnimation << "\", cards in move "
                        << queue().cardsInMove << ", waiting " << queue().actionQueue.size();
  for (const std::string& fault : board_invariants::Faults(board(), false)) ADD_FAILURE() << fault;
}

void GameTest::Frames(int count) {
  for (int i = 0; i < count; ++i) engine_->Step(frameTime_);
}

void GameTest::Wait(double seconds) {
  const double end = host::Time::unscaledTime() + seconds - 1e-9;
  while (host::Time::unscaledTime() < end) engine_->Step(frameTime_);
}

namespace {

void PushPointer(host::Engine& engine, host::InputEvent::Type type, host::Vec2 screen) {
  host::InputEvent e;
  e.type = type;
  e.screen = screen;
  engine.PushInput(e);
}

}  // namespace

void GameTest::Press(host::Vec2 screen) {
  PushPointer(*engine_, host::InputEvent::Type::PointerDown, screen);
  Frames(1);
}

void GameTest::MoveTo(host::Vec2 screen) {
  PushPointer(*engine_, host::InputEvent::Type::PointerMove, screen);
  Frames(1);
}

void GameTest::Release(host::Vec2 screen) {
  PushPointer(*engine_, host::InputEvent::Type::PointerUp, screen);
  Frames(1);
}

// The active node of that name, as the driver aims, else any (several panels share names).
host::Vec2 GameTest::VisiblePointOf(const std::string& name) {
  host::Node* n = app::TouchableNodeNamed(name);
  if (!n) n = Node(name);
  EXPECT_NE(n, nullptr) << name;
  return n ? app::VisiblePoint(*n) : host::Vec2{};
}

host::Vec2 GameTest::LandingPointOf(const std::string& target) {
  host::Node* n = Node(target);
  EXPECT_NE(n, nullptr) << target;
  if (!n) return {};
  auto world = app::BoardLandingPoint(*n);
  return world ? app::ScreenPointOf(*world) : app::VisiblePoint(*n);
}

void GameTest::Tap(const std::string& name) {
  const host::Vec2 at = VisiblePointOf(name);
  Press(at);
  Release(at);
}

void GameTest::Drag(const std::string& card, const std::string& target) {
  const host::Vec2 from = VisiblePointOf(card);
  const host::Vec2 to = LandingPointOf(target);
  Press(from);
  constexpr int kSteps = 8;
  for (int step = 1; step <= kSteps; ++step)
    MoveTo(from + (to - from) * (static_cast<float>(step) / kSteps));
  Release(to);
}

void GameTest::StartGame() {
  Tap("PlayButton");
  Wait(kDealTime);
}

host::Node* GameTest::Node(const std::string& name) {
  return engine_->Find(name, false);
}

Card* GameTest::CardNamed(const std::string& name) {
  host::Node* n = Node(name);
  return n ? n->GetComponent<Card>() : nullptr;
}

BoardManager& GameTest::board() {
  return *BoardManager::instance;
}
AnimationQueueController& GameTest::queue() {
  return *engine_->FindObjectOfType<AnimationQueueController>(true);
}
MatchStatistics& GameTest::stats() {
  return *MatchStatistics::instance;
}
Stock& GameTest::stock() {
  return *board().stock;
}
Waste& GameTest::waste() {
  return *board().waste;
}

std::vector<std::string> GameTest::Ids(const std::string& pile) {
  std::vector<std::string> ids;
  for (host::Node* child : Node(pile)->Children())
    if (child->GetComponent<Card>()) ids.push_back(child->name());
  return ids;
}

std::vector<std::string> GameTest::Faces(const std::string& pile) {
  std::vector<std::string> faces;
  for (host::Node* child : Node(pile)->Children())
    if (auto* card = child->GetComponent<Card>())
      faces.push_back((card->isReversed() ? "-" : "+") + child->name());
  return faces;
}

void GameTest::WinWithTheLastTwoCards() {
  EmptyBoard();
  const char* suits[] = {"clubs", "diamonds", "hearts", "spades"};
  const char* ranks[] = {"Ace",   "Two",  "Three", "Four", "Five",  "Six", "Seven",
                         "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};
  for (int f = 0; f < 4; ++f) {
    std::vector<std::string> run;
    for (int r = 0; r < (f == 3 ? 11 : 13); ++r)
      run.push_back(std::string(suits[f]) + "_" + ranks[r]);
    Put("Foundation" + std::to_string(f), run);
  }
  Put("Tableau2", {"spades_Queen"});
  Put("Tableau4", {"spades_King"});
  Drag("spades_Queen", "Foundation3");
  Wait(3);
  Drag("spades_King", "Foundation3");
  Wait(0.5);
}

void GameTest::EmptyBoard() {
  for (host::Node* n : board().cardsPool) {
    n->SetParent(stock().node(), true);
    n->SetLocalPosition({0, 0, 0});
    auto* card = n->GetComponent<Card>();
    card->setIsReversed(true);
    card->UnlockCard(false);
  }
  // An arranged position is seldom a whole game: it usually has every tableau card face
  // up, which would offer autocomplete, or no legal move left, which would show the
  // no-more-moves panel; either pauses the game at the first landing. A test that wants
  // them allows them again.
  if (Autocomplete::instance) Autocomplete::instance->canShowAgain = false;
  board().probablyLostGameContinued = true;
  Frames(1);
  // Undo puts every card back where its placement record says it rested.
  for (host::Node* n : board().cardsPool) n->GetComponent<Card>()->SetLastGoodParametres();
}

void GameTest::Put(const std::string& pile, const std::vector<std::string>& cards, bool faceUp) {
  host::Node* to = Node(pile);
  for (const std::string& name : cards) {
    Card* card = CardNamed(name);
    ASSERT_NE(card, nullptr) << name;
    card->node()->SetParent(to, true);
    card->setIsReversed(!faceUp);
    card->UnlockCard(faceUp);
    card->node()->SetLocalPosition({0, 0, 0});
  }
  if (auto* w = to->GetComponent<Waste>()) w->Refresh();
  Frames(1);
  for (const std::string& name : cards) CardNamed(name)->SetLastGoodParametres();
}

void GameTest::Put(const std::vector<PileSetup>& position) {
  for (const PileSetup& p : position) Put(p.name, p.cards, p.faceUp);
}

void GameTest::ParkStock() {
  host::Node* parked = Node("Parked");
  if (!parked) {
    parked = engine_->sceneRoot()->AddChild(host::Node::Create("Parked"));
    parked->SetActive(false);
  }
  for (host::Node* card : stock().node()->Children()) card->SetParent(parked, true);
  Frames(1);
}
