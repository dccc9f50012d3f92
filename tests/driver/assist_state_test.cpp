// The assistants' keys of the state line through the real binary: hintMode while a hint is
// acted out, and autocompleteOffer, each in its documented place.

#include <algorithm>
#include <string>
#include <vector>

#include "upturn_process.h"

namespace driver_test {
namespace {

size_t IndexOf(const nlohmann::ordered_json& state, const std::string& key) {
  size_t i = 0;
  for (auto& [k, v] : state.items()) {
    if (k == key) return i;
    ++i;
  }
  ADD_FAILURE() << "no key " << key;
  return i;
}

TEST(AssistState, HintModeRunsFromTheHintButtonUntilTheDemonstrationEnds) {
  auto r = RunHeadless(
      "tap PlayButton\nwait 2.5\nstate\n"
      "tap HintButton\nframes 5\nstate\n"
      "wait 2\nstate\n",
      {"--skip-splash", "--seed", "3"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto states = r.States();
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[0]["hintMode"], false);
  EXPECT_EQ(states[1]["hintMode"], true);
  EXPECT_EQ(states[1]["boardLocked"], true);
  EXPECT_EQ(states[2]["hintMode"], false);
  EXPECT_EQ(states[2]["boardLocked"], false);
  EXPECT_EQ(states[2]["queue"]["status"], "none");
  EXPECT_EQ(states[2]["piles"], states[0]["piles"]) << "a hint moves no card for good";
  for (const auto& s : states) EXPECT_EQ(s["autocompleteOffer"], false);

  const auto& s = states[0];
  EXPECT_LT(IndexOf(s, "stockState"), IndexOf(s, "hintMode"));
  EXPECT_LT(IndexOf(s, "hintMode"), IndexOf(s, "panels"));
  EXPECT_LT(IndexOf(s, "active"), IndexOf(s, "autocompleteOffer"));
  EXPECT_LT(IndexOf(s, "autocompleteOffer"), IndexOf(s, "labels"));
}

}  // namespace
}  // namespace driver_test
