#include "host/random.h"

#include <array>
#include <random>

#include "host/engine.h"
#include "host/engine_impl.h"

namespace host {

namespace {

// Without an engine (tools, early start-up) one process generator serves.
struct Fallback {
  std::mt19937 gen{std::random_device{}()};
  bool fixed = false;
};
Fallback& ProcessState() {
  static Fallback f;
  return f;
}

std::mt19937& Gen() {
  return Engine::HasCurrent() ? Engine::Current().impl().random : ProcessState().gen;
}
bool& Fixed() {
  return Engine::HasCurrent() ? Engine::Current().impl().seedFixed : ProcessState().fixed;
}

uint32_t Fnv1a(const std::array<uint32_t, 4>& words) {
  uint32_t h = 2166136261u;
  for (uint32_t w : words)
    for (int i = 0; i < 4; ++i) {
      h ^= (w >> (8 * i)) & 0xffu;
      h *= 16777619u;
    }
  return h;
}

}  // namespace

void Random::InitState(uint32_t seed) {
  Gen().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Multiply-shift with rejection (Lemire): exactly uniform, and the same draws on every
  // standard library, which the distributions of <random> do not promise.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  uint64_t m = static_cast<uint64_t>(static_cast<uint32_t>(Gen()())) * span;
  if (static_cast<uint32_t>(m) < span) {
    const uint32_t threshold = static_cast<uint32_t>((uint64_t{1} << 32) % span);
    while (static_cast<uint32_t>(m) < threshold)
      m = static_cast<uint64_t>(static_cast<uint32_t>(Gen()())) * span;
  }
  return static_cast<int>(minInclusive + static_cast<int64_t>(m >> 32));
}

float Random::Value() {
  return static_cast<float>(Gen()() >> 8) * (1.f / 16777216.f);
}

uint32_t Random::NewIdentifierHash() {
  std::array<uint32_t, 4> id{};
  if (Fixed()) {
    for (auto& w : id) w = Gen()();  // reproducible runs
  } else {
    std::random_device rd;
    for (auto& w : id) w = rd();
  }
  return Fnv1a(id);
}

void Random::FixSeed(uint32_t seed) {
  Gen().seed(seed);
  Fixed() = true;
}

bool Random::isSeedFixed() {
  return Fixed();
}

}  // namespace host
