#pragma once
// The input storm: a seeded random player with quick fingers. It fires taps, drags and raw
// press, move and release at the board, the stock, hint, undo, the autocomplete offer's
// buttons and new game, with 0 to 20 frames between inputs, so that inputs land inside
// flights, shakes, flips, the deal and the reset. After every input the board must be
// sound; now and then, and at the end, it must settle within a few seconds; at the end,
// undoing everything must give back the dealt position and zero counters.
//
// With keys on (the soak), the desktop's keys land among them too, each as the driver's
// "key NAME" (Space picks up and puts down, Ctrl+Z undoes, Escape closes or asks to quit...).
//
// A storm is a list of commands in the driver's words ("press X Y", "move X Y",
// "release X Y", "tap X Y", "key NAME", "frames N") plus "newgame", so that a failing storm can be
// replayed exactly, shrunk to the few commands that still fail, and kept as a regression
// case.

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "board_invariants.h"
#include "game_fixture.h"

namespace storm {

// The real duration of each frame: the usual one, and now and then a long one (a hitch).
struct FramePattern {
  double frame = 1.0 / 60;
  double hitchChance = 0;
  double hitchMin = 0.05;
  double hitchMax = 1.0;
};

struct Options {
  int steps = 80;          // inputs per storm
  int restEvery = 16;      // inputs between two checks that the board settles
  double settleBound = 5;  // seconds of real time the board may take to settle
  bool keys = false;       // keys mixed into the inputs
  FramePattern frames;
};

struct Outcome {
  std::vector<std::string> commands;  // what was played, in order
  std::string failure;                // empty when every check held
  int inputs = 0;
  int frames = 0;
  int moves = 0;   // commands after which the undo history had grown
  int undone = 0;  // moves taken back by undoing everything at the end
  bool won = false;
};

// The rules of the game the seed selects: draw one, draw three, draw three with Vegas.
struct GameRules {
  bool draw3;
  bool vegas;
};
GameRules RulesOf(uint32_t seed);

class InputStorm : public GameTest {
 public:
  // A fresh engine and game for the seed, then a storm of generated inputs.
  Outcome Play(uint32_t seed, const Options& options);
  // The same game, then exactly these commands; the same checks.
  Outcome Replay(uint32_t seed, const std::vector<std::string>& commands, const Options& options);
  // Delta debugging: a smallest list (no single command can go) that still fails.
  std::vector<std::string> Shrink(uint32_t seed, std::vector<std::string> commands,
                                  const Options& options);
  // The commands as a C++ string literal, one per line, for a kept regression case.
  static std::string AsLiteral(const std::vector<std::string>& commands);

 private:
  Outcome Run(uint32_t seed, const std::vector<std::string>* script, const Options& options);
  void BeginGame(uint32_t seed, const Options& options);
  std::vector<std::string> NextInput();
  std::vector<std::pair<const host::Node*, const host::Node*>> LegalMoves();
  bool Execute(const std::string& command);
  void Step();
  void Check(const char* when);
  bool SettleWithin(double seconds);
  bool AtRest();
  void UndoEverything();
  void DismissModal();
  void TapAt(host::Vec2 at);
  void Trace(const std::string& command);
  void LiftFinger();

  host::Vec2 CardPoint(const host::Node& card) const;
  host::Vec2 PilePoint(const host::Node& pile) const;
  host::Vec2 ButtonPoint(const std::string& name);

  std::mt19937 rng_;
  std::mt19937 frameRng_;
  Options options_;
  Outcome outcome_;
  host::Node* undoHolder_ = nullptr;
  host::Node* dimLayer_ = nullptr;
  int vegasAtDeal_ = 0;
  int stockLimitAtDeal_ = 0;
  host::Vec2 finger_{};
  bool trace_ = false;
};

}  // namespace storm
