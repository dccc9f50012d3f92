#pragma once
#include <cstdint>

namespace host {

// The pseudo-random generator: one per engine (so each test starts afresh), and one for the
// process while no engine exists. Draws are the same on every standard library.
class Random {
 public:
  static void InitState(uint32_t seed);
  static int Range(int minInclusive, int maxExclusive);  // minInclusive when the range is empty
  static float Value();                                  // [0, 1)
  // A 32-bit hash of a freshly generated random 128-bit identifier: the seed source.
  static uint32_t NewIdentifierHash();
  // Test seam: seed once and report the seed as fixed, so callers stop reseeding.
  static void FixSeed(uint32_t seed);
  static bool isSeedFixed();
};

}  // namespace host
