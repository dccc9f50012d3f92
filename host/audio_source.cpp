#include "host/audio_source.h"

#include "host/engine.h"
#include "host/engine_impl.h"

namespace host {

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
  if (mute || !Engine::HasCurrent()) return;
  if (AudioSink* sink = Engine::Current().impl().audio) sink->Play(clip, volume * volumeScale);
}

}  // namespace host
