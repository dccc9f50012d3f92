#include "assist/no_moves_verdict.h"

#include <optional>

#include "assist/board_position.h"
#include "solver/solver.h"

namespace {

// A position the move search finds stuck is a late one and small: most are decided in a few
// thousand positions: 20 000 cost about 20 ms here and a few times that in the browser. A count,
// not a time, so that the answer is the same on every machine and in every frame pattern.
constexpr std::uint64_t kVerdictPositions = 20000;
constexpr std::size_t kVerdictBytes = 8u << 20;

}  // namespace

bool PositionProvedLost() {
  const std::optional<BoardPosition> position = ReadBoardPosition();
  if (!position) return false;
  solver::Budget budget;
  budget.maxNodes = kVerdictPositions;
  budget.maxSeconds = 0;
  budget.maxBytes = kVerdictBytes;
  return solver::Solve(position->layout, position->rules, budget).verdict == solver::Verdict::Lost;
}
