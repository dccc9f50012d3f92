// One search of a solve, run in slices of positions so that several searches can take turns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/search_state.h"
#include "solver/solver.h"

namespace solver::detail {

class SliceSearch {
 public:
  virtual ~SliceSearch() = default;
  // Searches until decided, until `nodes` positions have been expanded in all, or until the
  // solve's deadline; Unknown when stopped. Once decided (or out of memory), it stays so.
  virtual Verdict Run(std::uint64_t nodes) = 0;
  virtual bool Decided() const = 0;
  // For Won: the solver's moves from the solve's position to every card home.
  virtual std::vector<Move>& Line() = 0;
  virtual std::uint64_t Nodes() const = 0;
  virtual std::size_t Bytes() const = 0;
};

// The player's steps for a line of the solver's moves from `layout`.
std::vector<Step> StepsOf(const Layout& layout, const Rules& rules, std::vector<Move> line);
// A draw-three line from `layout` as the draw-one line that plays it.
std::vector<Step> AsSingleTurns(const Layout& layout, const std::vector<Step>& steps);

}  // namespace solver::detail
