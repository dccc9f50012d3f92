#pragma once
// One-shot sounds through WebAudio. Browsers start audio only after a touch, so plays before
// the first one are silent (still recorded for the driver's "sounds").

#include <map>
#include <string>
#include <vector>

#include "host/backend.h"

namespace host::web {

class WebAudio : public AudioSink {
 public:
  void Play(const AudioClip& clip, float volume) override;
  std::vector<std::string> TakePlayed();

 private:
  int ClipId(const AudioClip& clip);  // -1: no samples for it

  std::map<std::string, int> ids_;
  std::vector<std::string> played_;
};

}  // namespace host::web
