// The synthesised sound effects: the eight clips the sound manager plays, each short, loud
// enough, without clipping or a click at its ends, and the same on every run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "assets/sound/clip_synth.h"
#include "host/engine.h"
#include "host/resources.h"

namespace {

const char* const kClips[] = {"reverseCardSound", "dropCardSound",     "pickCardSound",
                              "btnClickSound",    "clipWin",           "clipError",
                              "clipGoal",         "clipFoundationDrip"};

TEST(GeneratedSound, EveryClipIsShortAudibleAndClean) {
  for (const char* name : kClips) {
    auto s = assets::SynthesizeGeneratedClip({name});
    ASSERT_TRUE(s) << name;
    ASSERT_GT(s->sampleRate, 8000);
    const double seconds = double(s->mono.size()) / s->sampleRate;
    EXPECT_GE(seconds, 0.03) << name;
    EXPECT_LE(seconds, 2.0) << name;
    int peak = 0;
    for (int16_t v : s->mono) peak = std::max(peak, std::abs(int(v)));
    EXPECT_GT(peak, 4000) << name << " is too quiet";
    EXPECT_LT(peak, 32700) << name << " clips";
    EXPECT_LT(std::abs(int(s->mono.front())), 200) << name << " starts with a click";
    EXPECT_LT(std::abs(int(s->mono.back())), 200) << name << " ends with a click";
  }
  EXPECT_EQ(assets::ClipNames().size(), std::size(kClips));
}

TEST(GeneratedSound, CardSoundsAreShortAndChimesRing) {
  auto length = [](const char* name) {
    auto s = assets::SynthesizeGeneratedClip({name});
    return double(s->mono.size()) / s->sampleRate;
  };
  for (const char* card : {"pickCardSound", "dropCardSound", "reverseCardSound"})
    EXPECT_LE(length(card), 0.2) << card << " would pile up over a fast deal";
  EXPECT_GT(length("clipWin"), length("clipGoal"));
  EXPECT_GT(length("clipGoal"), length("btnClickSound"));
}

TEST(GeneratedSound, ClipsAreTheSameOnEveryRunAndDifferFromEachOther) {
  std::vector<std::vector<int16_t>> all;
  for (const char* name : kClips) {
    auto a = assets::SynthesizeGeneratedClip({name}), b = assets::SynthesizeGeneratedClip({name});
    EXPECT_EQ(a->mono, b->mono) << name;
    all.push_back(a->mono);
  }
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::unique(all.begin(), all.end()), all.end());
}

TEST(GeneratedSound, UnknownClipsHaveNoSamplesAndTheHookServesKnownOnes) {
  EXPECT_FALSE(assets::SynthesizeGeneratedClip({"noSuchClip"}));
  EXPECT_FALSE(assets::SynthesizeGeneratedClip({""}));
  host::EngineConfig config;
  config.prefsFolder = ::testing::TempDir();
  host::Engine engine(config);
  assets::RegisterGeneratedSounds();
  EXPECT_TRUE(host::Resources::SynthesizeClip({"clipWin"}));
  EXPECT_FALSE(host::Resources::SynthesizeClip({"noSuchClip"}));
}

}  // namespace
