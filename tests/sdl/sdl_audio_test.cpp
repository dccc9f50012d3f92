// Sound through SDL2_mixer: the synthesised samples as a WAV image SDL reads back, and a
// machine without a sound device that plays silently but still records every play.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "host/engine.h"
#include "host/resources.h"
#include "host/sdl/sdl_audio.h"

namespace {

TEST(SdlAudio, SamplesBecomeAWavImageThatSdlReads) {
  host::SoundSamples s;
  s.sampleRate = 22050;
  s.mono = {0, 1000, -1000, 32767, -32768, 5};
  std::string wav = host::sdl::WavBytes(s);
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  ASSERT_TRUE(
      SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1, &spec, &buffer, &length))
      << SDL_GetError();
  EXPECT_EQ(spec.freq, 22050);
  EXPECT_EQ(spec.channels, 1);
  EXPECT_EQ(spec.format, AUDIO_S16LSB);
  ASSERT_EQ(length, s.mono.size() * 2);
  const auto* read = reinterpret_cast<const int16_t*>(buffer);
  for (size_t i = 0; i < s.mono.size(); ++i) EXPECT_EQ(read[i], s.mono[i]) << i;
  SDL_FreeWAV(buffer);
}

TEST(SdlAudio, WithoutASoundDeviceEveryPlayIsStillRecorded) {
  SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    host::sdl::SdlAudio audio;
    EXPECT_FALSE(audio.hasDevice());
    audio.Play({"pickCardSound"}, 1);
    audio.Play({"pickCardSound"}, 0.5f);
    audio.Play({"clipWin"}, 1);
    EXPECT_EQ(audio.TakePlayed(),
              (std::vector<std::string>{"pickCardSound", "pickCardSound", "clipWin"}));
    EXPECT_TRUE(audio.TakePlayed().empty());
  }
  unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudio, PlaysOverlapOnTheirOwnChannelsAndUnknownClipsAreSkipped) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);  // a device that accepts sound and plays nothing
  {
    host::EngineConfig config;
    config.prefsFolder = ::testing::TempDir();
    host::Engine engine(config);
    host::Resources::SetClipSynth([](const host::AudioClip& clip) {
      auto s = std::make_shared<host::SoundSamples>();
      if (clip.name == "tone") s->mono.assign(44100, 1000);  // one second
      return s;
    });
    host::sdl::SdlAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    audio.Play({"tone"}, 1);
    audio.Play({"tone"}, 0.5f);
    EXPECT_EQ(Mix_Playing(-1), 2) << "the second play does not cut the first";
    audio.Play({"silent"}, 1);  // no samples: nothing plays, nothing breaks
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(audio.TakePlayed(), (std::vector<std::string>{"tone", "tone", "silent"}));
  }
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
