#include "assets/sound/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <numbers>

#include "host/resources.h"

namespace assets {
namespace {

constexpr int kRate = 44100;
constexpr float kTau = 2 * std::numbers::pi_v<float>;

// A clip under construction, in floats, mixed additively.
struct Mixdown {
  std::vector<float> s;
  explicit Mixdown(float seconds) : s(size_t(seconds * kRate), 0.f) {}
  float Seconds(size_t i) const { return float(i) / kRate; }
};

// Deterministic white noise, so every run sounds the same.
struct Noise {
  uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return float(state >> 8) / float(1u << 23) - 1;
  }
};

// Attack then exponential decay (seconds, time constant).
float Envelope(float t, float attack, float decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A noise burst through a one-pole band: bright for a flick, dull for a thud.
void Burst(Mixdown& m, float start, float gain, float attack, float decay, float lowCut,
           float highCut, uint32_t seed) {
  Noise n{seed};
  float lowA = std::exp(-kTau * lowCut / kRate), highA = std::exp(-kTau * highCut / kRate);
  float low = 0, high = 0;
  for (size_t i = size_t(start * kRate); i < m.s.size(); ++i) {
    float x = n.Next();
    high = (1 - highA) * x + highA * high;  // low-pass at highCut
    low = (1 - lowA) * high + lowA * low;   // what lies below lowCut, removed next
    m.s[i] += (high - low) * gain * Envelope(m.Seconds(i) - start, attack, decay);
  }
}

// A tone whose pitch slides from f0 to f1, with a few partials (bell-like when inharmonic).
void Tone(Mixdown& m, float start, float gain, float f0, float f1, float attack, float decay,
          const std::vector<std::pair<float, float>>& partials = {{1, 1}}) {
  std::vector<float> phase(partials.size(), 0.f);
  for (size_t i = size_t(start * kRate); i < m.s.size(); ++i) {
    float t = m.Seconds(i) - start;
    float f = f1 + (f0 - f1) * std::exp(-t / 0.03f);
    float v = 0;
    for (size_t p = 0; p < partials.size(); ++p) {
      phase[p] += kTau * f * partials[p].first / kRate;
      // Higher partials die away faster, as in a struck bar.
      v += std::sin(phase[p]) * partials[p].second * std::exp(-t * partials[p].first * 0.8f);
    }
    m.s[i] += v * gain * Envelope(t, attack, decay);
  }
}

// A rough buzz: two detuned square-ish waves.
void Buzz(Mixdown& m, float start, float seconds, float gain, float freq) {
  for (size_t i = size_t(start * kRate); i < m.s.size(); ++i) {
    float t = m.Seconds(i) - start;
    if (t > seconds) break;
    float a =
        std::tanh(3 * std::sin(kTau * freq * t)) + std::tanh(3 * std::sin(kTau * freq * 1.06f * t));
    float env = std::min({1.f, t / 0.01f, (seconds - t) / 0.04f});
    m.s[i] += a * 0.5f * gain * env;
  }
}

const std::vector<std::pair<float, float>> kBell = {{1, 1}, {2.76f, 0.35f}, {5.4f, 0.12f}};

Mixdown Pick() {  // a light flick off the table
  Mixdown m(0.09f);
  Burst(m, 0, 0.55f, 0.004f, 0.018f, 1800, 9000, 11);
  return m;
}
Mixdown Drop() {  // the card lands: a soft slap with a little body
  Mixdown m(0.12f);
  Burst(m, 0, 0.7f, 0.002f, 0.025f, 500, 5000, 23);
  Tone(m, 0, 0.25f, 220, 140, 0.002f, 0.02f);
  return m;
}
Mixdown Reverse() {  // turning over: two quick brushes
  Mixdown m(0.13f);
  Burst(m, 0, 0.4f, 0.006f, 0.02f, 2500, 10000, 37);
  Burst(m, 0.045f, 0.45f, 0.004f, 0.025f, 1200, 7000, 41);
  return m;
}
Mixdown Click() {
  Mixdown m(0.06f);
  Tone(m, 0, 0.45f, 1600, 1200, 0.001f, 0.012f);
  Burst(m, 0, 0.2f, 0.001f, 0.004f, 3000, 12000, 53);
  return m;
}
Mixdown Win() {  // a rising arpeggio of bells, C E G C
  Mixdown m(1.6f);
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  for (int i = 0; i < 4; ++i) Tone(m, i * 0.12f, 0.28f, notes[i], notes[i], 0.004f, 0.5f, kBell);
  return m;
}
Mixdown Goal() {  // two bright notes, a fifth apart
  Mixdown m(0.8f);
  Tone(m, 0, 0.3f, 880, 880, 0.003f, 0.25f, kBell);
  Tone(m, 0.09f, 0.3f, 1318.5f, 1318.5f, 0.003f, 0.3f, kBell);
  return m;
}
Mixdown Error() {
  Mixdown m(0.26f);
  Buzz(m, 0, 0.24f, 0.32f, 110);
  return m;
}
Mixdown Drip() {  // a drop into water: a quick rising blip
  Mixdown m(0.16f);
  Tone(m, 0, 0.5f, 500, 1500, 0.002f, 0.04f);
  return m;
}

const std::map<std::string, std::function<Mixdown()>>& Recipes() {
  static const std::map<std::string, std::function<Mixdown()>> recipes = {
      {"pickCardSound", Pick},
      {"dropCardSound", Drop},
      {"reverseCardSound", Reverse},
      {"btnClickSound", Click},
      {"clipWin", Win},
      {"clipGoal", Goal},
      {"clipError", Error},
      {"clipFoundationDrip", Drip}};
  return recipes;
}

// Short fades at both ends, so no clip starts or stops with a click; then 16-bit samples.
std::shared_ptr<const host::SoundSamples> Finish(Mixdown m) {
  const size_t fade = std::min<size_t>(m.s.size() / 4, size_t(0.004f * kRate));
  for (size_t i = 0; i < fade; ++i) {
    float g = float(i) / fade;
    m.s[i] *= g;
    m.s[m.s.size() - 1 - i] *= g;
  }
  auto out = std::make_shared<host::SoundSamples>();
  out->sampleRate = kRate;
  out->mono.reserve(m.s.size());
  for (float v : m.s) out->mono.push_back(int16_t(std::lround(std::clamp(v, -1.f, 1.f) * 32000)));
  return out;
}

}  // namespace

std::shared_ptr<const host::SoundSamples> SynthesizeGeneratedClip(const host::AudioClip& clip) {
  auto it = Recipes().find(clip.name);
  if (it == Recipes().end()) return nullptr;
  return Finish(it->second());
}

const std::vector<std::string>& ClipNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, recipe] : Recipes()) out.push_back(name);
    return out;
  }();
  return names;
}

void RegisterGeneratedSounds() {
  host::Resources::SetClipSynth(SynthesizeGeneratedClip);
}

}  // namespace assets
