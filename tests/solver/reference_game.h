// The game's rules written a second time, plainly and step by step, apart from the solver:
// what a stock tap does, which card may go where, when a face-down card turns up. Solved
// lines are replayed through it, and its exhaustive search checks the solver's proofs.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "solver/layout.h"
#include "solver/rules.h"
#include "solver/search_state.h"
#include "solver/solver.h"

namespace solver::testing {

struct ReferenceGame {
  Layout layout;
  int draw = 1;
  int recyclesLeft = kUnlimitedRecycles;

  ReferenceGame(const Layout& l, const Rules& r)
      : layout(l), draw(r.draw), recyclesLeft(r.recycles) {}

  // Plays one step if the rules allow it; otherwise says why not and changes nothing.
  std::optional<std::string> Play(const Step& step);
  // Every step the rules allow here, a tap on the stock included.
  std::vector<Step> LegalSteps() const;
  // Identifies the position (with the recycles left) for the exhaustive search.
  std::string Key() const;
};

// Replays a line through these rules; empty when every step was legal and the board ends
// won, else what went wrong at which step.
std::string Replay(const Layout& layout, const Rules& rules, const std::vector<Step>& line);

// Exhaustive search over single steps, without any pruning: Won or Lost, or Unknown past
// `maxPositions`.
Verdict ExhaustiveVerdict(const Layout& layout, const Rules& rules, std::size_t maxPositions);

// How many rounds a heavy loop of a test runs: fewer under the sanitizers, which run many
// times slower.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
constexpr unsigned Scaled(unsigned normal, unsigned sanitized) {
  return kSanitized ? sanitized : normal;
}

// Takes `out` cards, at random suits, off the top of foundations that start full.
void TakeFromFullFoundations(Layout& layout, std::mt19937& random, int out);

// A random late position: `out` cards not yet home (the lowest of each suit go home first),
// dealt over the tableau (face down under one face-up card) and the stock and waste.
Layout RandomEndgame(unsigned seed, int out);

// The solver's own form of a layout, for asking its proofs directly.
detail::SearchState Loaded(const Layout& layout, const Rules& rules);

// A layout from text, one pile a line: "T0: #KC #5D 9H 8S" (# = face down, bottom first),
// "F: 3 0 13 13" (clubs, diamonds, hearts, spades home), "W: AC 2C" (oldest first),
// "S: 4C 5C" (next turned first). Piles not named are empty.
Layout ParseLayout(const std::string& text);

}  // namespace solver::testing
