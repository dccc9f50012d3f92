#pragma once

// The shuffle's random source.
class Randomizer {
 public:
  // Uniform in [min, max). Reseeds the process-wide generator from fresh randomness on every
  // call, unless a test or the driver has fixed the seed.
  static int GetRandomNumber(int min, int max);
};
