#include "host/web/web_audio.h"

#include <algorithm>
#include <utility>

#include "host/log.h"
#include "host/resources.h"
#include "host/web/web_js.h"

namespace host::web {

int WebAudio::ClipId(const AudioClip& clip) {
  auto it = ids_.find(clip.name);
  if (it != ids_.end()) return it->second;
  int id = -1;
  auto samples = Resources::SynthesizeClip(clip);
  if (samples && !samples->mono.empty() && samples->sampleRate > 0) {
    id = int(ids_.size());
    upturn_js_clip_upload(id, samples->mono.data(), int(samples->mono.size()), samples->sampleRate);
  } else {
    Log::Error("No sound for the clip \"" + clip.name + "\"");
  }
  ids_[clip.name] = id;
  return id;
}

void WebAudio::Play(const AudioClip& clip, float volume) {
  played_.push_back(clip.name);
  const int id = ClipId(clip);
  if (id >= 0) upturn_js_clip_play(id, std::clamp(volume, 0.f, 1.f));
}

std::vector<std::string> WebAudio::TakePlayed() {
  return std::exchange(played_, {});
}

}  // namespace host::web
