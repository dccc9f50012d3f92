#pragma once
// The real game scene on the headless backend, acted on through pushed pointer input and
// read from the scene tree.

#include <gtest/gtest.h>
#include <functional>

#include <memory>
#include <string>
#include <vector>

#include "host/engine.h"
#include "host/input.h"
#include "host/math.h"

class AnimationQueueController;
class BoardManager;
class Card;
class MatchStatistics;
class Stock;
class Waste;

// One pile of an arranged position: its cards bottom first, all face up or all face down.
struct PileSetup {
  std::string name;
  std::vector<std::string> cards;
  bool faceUp = true;
};

class GameTest : public ::testing::Test {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  // From the tap on PlayButton until the last dealt card has landed and settled.
  static constexpr double kDealTime = 2.2;

  void SetUp() override { StartEngine(1); }
  void TearDown() override;

  // A fresh engine with the game scene loaded and its first frame run, on a fresh preference
  // store (holding seedPrefs_ when set).
  void StartEngine(uint32_t seed);
  // The process again on the same preference store, as a player who comes back. The game
  // that ran ends as a quit ends it (its last save included); whileStopped then changes the
  // files, as a kill, a crash or another program leaves them, before the next start.
  void RestartEngine(uint32_t seed = 1, const std::function<void()>& whileStopped = {});
  // Runs in StartEngine with the new engine current, before the game scene loads.
  virtual void BeforeSceneLoad() {}

  void Frames(int count);
  void Wait(double seconds);
  // The real duration of one frame of Frames and Wait; 1/120 plays at 120 frames a second.
  double frameTime_ = kFrame;

  // Pointer gestures at screen points, one frame per event.
  void Press(host::Vec2 screen);
  void MoveTo(host::Vec2 screen);
  void Release(host::Vec2 screen);
  // Press on the visible part of the node, release there.
  void Tap(const std::string& name);
  // A key goes down for one frame.
  void Key(host::Key key, bool ctrl = false, bool shift = false);
  void Back() { Key(host::Key::Back); }
  // Press on the card, move in 8 steps to the landing point of the target, release.
  void Drag(const std::string& card, const std::string& target);
  host::Vec2 VisiblePointOf(const std::string& name);
  host::Vec2 LandingPointOf(const std::string& target);

  // Taps PlayButton and waits until the deal has ended.
  void StartGame();

  // Runs frames until nothing moves, nothing waits and the board takes input again (or a
  // panel or offer waits for the player); false when that takes more than a few seconds.
  bool Settle(double bound = 4);
  bool AtRest();
  bool DimLayerBlocks();
  // Settled, and every rule of the board holds.
  void ExpectSettledAndSoundBoard();

  host::Node* Node(const std::string& name);
  Card* CardNamed(const std::string& name);
  BoardManager& board();
  AnimationQueueController& queue();
  MatchStatistics& stats();
  Stock& stock();
  Waste& waste();

  // The ids of a pile's cards, child 0 first.
  std::vector<std::string> Ids(const std::string& pile);
  // The same with "+" for a face-up card and "-" for a face-down one, e.g. "+hearts_Two".
  std::vector<std::string> Faces(const std::string& pile);

  // Arranging a position through the scene tree: every card back into the stock face down,
  // then chosen cards onto piles, bottom first.
  void EmptyBoard();
  void Put(const std::string& pile, const std::vector<std::string>& cards, bool faceUp = true);
  void Put(const std::vector<PileSetup>& position);
  // Takes every card still in the stock out of play, under an inactive node off the board,
  // so that a search over the whole stock sees only what a test puts there.
  void ParkStock();
  // A position with the rest of the deck out of play.
  void Arrange(const std::vector<PileSetup>& position);
  // A suit's cards from the ace up to the rank of upTo (1 to 13), as names.
  static std::vector<std::string> Suit(const std::string& suit, int upTo);
  // A won game: all but the spades Queen and King on the foundations, then both dragged
  // home, 3 s apart (the first move starts the timer).
  void WinWithTheLastTwoCards();

  // Arranged positions play for seconds on the start screen, where a first start's tutorial
  // would open and pause them; only the tests of the tutorial keep its check.
  bool keepHowtoCheck_ = false;
  // The store a test starts from (the text of its file), and the device it runs on.
  std::string seedPrefs_;
  host::EngineConfig config_;
  // The store's file as it is on disk now.
  std::string PrefsOnDisk() const;

  std::unique_ptr<host::Engine> engine_;
  std::string prefsFolder_;
};
