#include "app/state_sections.h"

#include <algorithm>
#include <vector>

namespace app {

namespace {

std::vector<RankedSection>& Registered() {
  static std::vector<RankedSection> sections;
  return sections;
}

}  // namespace

bool RegisterStateSection(int rank, StateSection section) {
  Registered().push_back({rank, std::move(section)});
  return true;
}

void FillStateSections(StateJson& state, const std::vector<RankedSection>& extra) {
  std::vector<const RankedSection*> all;
  for (const auto& s : Registered()) all.push_back(&s);
  for (const auto& s : extra) all.push_back(&s);
  std::stable_sort(all.begin(), all.end(), [](const RankedSection* a, const RankedSection* b) {
    return a->rank < b->rank;
  });
  for (const RankedSection* s : all) s->section(state);
}

}  // namespace app
