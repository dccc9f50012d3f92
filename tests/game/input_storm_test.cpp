// Seeded input storms on the real game scene, at 60 and at 120 frames a second, and the
// storms that once broke the board, kept shrunk.
//
// UPTURN_STORM_GAMES sets the number of storms (default a few hundred, fewer under the
// address sanitizer) and UPTURN_STORM_FIRST_SEED the first seed, so that a soak can run
// 10 000 storms in shards (scripts/soak.sh); UPTURN_STORM_KEYS=1 mixes the desktop's keys in.
// The frame times come from storm::FramePattern.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "input_storm.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultStorms = 40;
#else
constexpr int kDefaultStorms = 300;
#endif

int EnvOr(const char* name, int fallback) {
  if (const char* v = std::getenv(name)) {
    const int n = std::atoi(v);
    if (n > 0) return n;
  }
  return fallback;
}

// Odd seeds play at 60 frames a second, even ones at 120. UPTURN_STORM_HITCHES, a chance
// per frame in thousandths, mixes in long frames of 0.05 to 1 s.
storm::Options OptionsFor(uint32_t seed) {
  storm::Options options;
  options.frames.frame = seed % 2 ? 1.0 / 60 : 1.0 / 120;
  options.frames.hitchChance = EnvOr("UPTURN_STORM_HITCHES", 0) / 1000.0;
  options.keys = EnvOr("UPTURN_STORM_KEYS", 0) != 0;
  return options;
}

// Long frames as a stalling machine makes them (swap, suspend, a slow disk): one frame in
// five lasts 0.05 to 1 s, landing at any point of the flights, flips and waits under way.
storm::Options HitchedOptionsFor(uint32_t seed) {
  storm::Options options = OptionsFor(seed);
  options.frames.hitchChance = std::max(options.frames.hitchChance, 0.2);
  return options;
}

using storm::InputStorm;

// Plays the storms of seeds first to first + storms - 1 and reports each that breaks the
// board, shrunk to the commands that still do.
void PlayStorms(InputStorm& t, int storms, int first, storm::Options (*optionsFor)(uint32_t)) {
  long inputs = 0, frames = 0, moves = 0, undone = 0;
  int won = 0, failed = 0;
  for (int seed = first; seed < first + storms; ++seed) {
    const auto s = static_cast<uint32_t>(seed);
    const storm::Outcome outcome = t.Play(s, optionsFor(s));
    inputs += outcome.inputs;
    frames += outcome.frames;
    undone += outcome.undone;
    moves += outcome.moves;
    won += outcome.won ? 1 : 0;
    if (outcome.failure.empty()) continue;
    ++failed;
    const auto shrunk = t.Shrink(s, outcome.commands, optionsFor(s));
    const storm::Outcome again = t.Replay(s, shrunk, optionsFor(s));
    ADD_FAILURE() << "seed " << seed << ": " << outcome.failure << "\nshrunk to " << shrunk.size()
                  << " of " << outcome.commands.size()
                  << " commands, which fail with: " << again.failure
                  << "\nkeep it in kKeptStorms:\n{" << seed << ", " << InputStorm::AsLiteral(shrunk)
                  << "},";
    if (failed >= 3) break;
  }
  ::testing::Test::RecordProperty("storms", storms);
  ::testing::Test::RecordProperty("inputs", static_cast<int>(inputs));
  std::printf(
      "input storm: %d storms from seed %d, %ld inputs, %ld frames, %ld moves made, %ld undone "
      "at the end, %d won, %d failed\n",
      storms, first, inputs, frames, moves, undone, won, failed);
}

TEST_F(InputStorm, SeededStormsLeaveASoundBoardThatSettlesAndUndoesToTheDeal) {
  PlayStorms(*this, EnvOr("UPTURN_STORM_GAMES", kDefaultStorms),
             EnvOr("UPTURN_STORM_FIRST_SEED", 1), OptionsFor);
}

TEST_F(InputStorm, StormsOnHitchedFramesLeaveASoundBoardThatSettlesAndUndoesToTheDeal) {
  PlayStorms(*this, EnvOr("UPTURN_STORM_GAMES", kDefaultStorms) / 3,
             EnvOr("UPTURN_STORM_FIRST_SEED", 1), HitchedOptionsFor);
}

// A storm that once broke the board, shrunk to the commands that still did.
struct KeptStorm {
  uint32_t seed;
  const char* commands;  // one per line
};

void PrintTo(const KeptStorm& kept, std::ostream* os) {
  *os << "seed " << kept.seed;
}

class KeptStorms : public InputStorm, public ::testing::WithParamInterface<KeptStorm> {};

TEST_P(KeptStorms, NoLongerBreakTheBoard) {
  std::vector<std::string> commands;
  std::string line;
  for (const char* c = GetParam().commands; *c; ++c) {
    if (*c != '\n') {
      line += *c;
      continue;
    }
    commands.push_back(line);
    line.clear();
  }
  const storm::Outcome outcome = Replay(GetParam().seed, commands, OptionsFor(GetParam().seed));
  EXPECT_EQ(outcome.failure, "");
}

const KeptStorm kKeptStorms[] = {
    {519,
     "tap 993 218\n"
     "frames 8\n"
     "frames 6\n"
     "press 993 152\n"
     "frames 1\n"
     "release 993 218\n"
     "frames 9\n"
     "tap 993 218\n"
     "tap 842 152\n"
     "tap 993 218\n"
     "frames 14\n"
     "press 993 152\n"
     "frames 2\n"
     "tap 993 218\n"
     "tap 993 218\n"
     "frames 5\n"
     "tap 993 218\n"
     "frames 6\n"
     "tap 993 218\n"
     "tap 993 152\n"
     "rest\n"
     "tap 842 152\n"
     "tap 540 552\n"
     "tap 993 218\n"
     "frames 17\n"
     "tap 972 1771\n"
     "tap 972 1771\n"
     "frames 9\n"
     "tap 540 492\n"},
    {430,
     "tap 993 218\n"
     "tap 756 1771\n"
     "tap 756 1771\n"
     "tap 756 1771\n"
     "tap 756 1771\n"},
    {546,
     "newgame\n"
     "rest\n"
     "tap 756 1771\n"
     "tap 756 1771\n"
     "tap 756 1771\n"
     "tap 756 1771\n"
     "tap 756 1771\n"},
    {865,
     "press 993 855\n"
     "move 237 218\n"},
};

INSTANTIATE_TEST_SUITE_P(Shrunk, KeptStorms, ::testing::ValuesIn(kKeptStorms));

}  // namespace
