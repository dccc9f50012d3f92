#pragma once
// One-shot audio playback. Clips are named; a backend that plays sound asks the registered
// synthesiser for the samples of a clip the first time it plays it.

#include <cstdint>
#include <string>
#include <vector>

#include "host/behaviour.h"

namespace host {

struct AudioClip {
  std::string name;
};

struct SoundSamples {
  int sampleRate = 44100;
  std::vector<int16_t> mono;
};

class AudioSource : public Behaviour {
 public:
  float volume = 1;
  bool mute = false;
  // Overlapping plays are fine; a muted source plays nothing.
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1);
};

}  // namespace host
