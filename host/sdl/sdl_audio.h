#pragma once
// Sound through SDL2_mixer: each clip's synthesised samples become one chunk the first
// time it plays; plays overlap on a generous pool of channels. Without a sound device the
// game plays silently, and every play is still recorded (the driver's state reports it).

#include <SDL2/SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "host/backend.h"
#include "host/sdl/mixer_library.h"

namespace host::sdl {

class SdlAudio : public AudioSink {
 public:
  // Opens the sound device now, or (openNow false) at Open(); until then, and without a
  // device (one information line), plays are only recorded.
  explicit SdlAudio(bool openNow = true);
  // Opening a device can take a tenth of a second; the window opens it after its first frame.
  void Open();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void Play(const AudioClip& clip, float volume) override;
  bool hasDevice() const { return open_; }
  // The clips played since the previous call, in order.
  std::vector<std::string> TakePlayed();

  static constexpr int kChannels = 32;

 private:
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  const MixerLibrary* mix_ = nullptr;
  bool open_ = false;
  std::vector<std::string> played_;
  std::map<std::string, Mix_Chunk*> chunks_;  // null: the clip has no samples
};

// A mono 16-bit WAV file image of the samples (SDL converts it to the device's format).
std::string WavBytes(const SoundSamples& samples);

}  // namespace host::sdl
