#include "board/randomizer.h"

#include "host/random.h"

int Randomizer::GetRandomNumber(int min, int max) {
  if (!host::Random::isSeedFixed()) host::Random::InitState(host::Random::NewIdentifierHash());
  return host::Random::Range(min, max);
}
