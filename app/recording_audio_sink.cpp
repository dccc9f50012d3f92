#include "app/recording_audio_sink.h"

#include <utility>

namespace app {

void RecordingAudioSink::Play(const host::AudioClip& clip, float volume) {
  played_.push_back(clip.name);
  if (forward_) forward_->Play(clip, volume);
}

std::vector<std::string> RecordingAudioSink::Take() {
  return std::exchange(played_, {});
}

}  // namespace app
