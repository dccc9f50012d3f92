#pragma once
// Sound through SDL2_mixer: each clip's synthesised samples become one chunk the first
// time it plays; plays overlap on a generous pool of channels.

#include <SDL2/SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

#include "host/backend.h"

namespace host::sdl {

class SdlAudio : public AudioSink {
 public:
  // Null (with one information line) when there is no sound device.
  static std::unique_ptr<SdlAudio> Open();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void Play(const AudioClip& clip, float volume) override;

  static constexpr int kChannels = 32;

 private:
  SdlAudio() = default;
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  std::map<std::string, Mix_Chunk*> chunks_;  // null: the clip has no samples
};

// A mono 16-bit WAV file image of the samples (SDL converts it to the device's format).
std::string WavBytes(const SoundSamples& samples);

}  // namespace host::sdl
