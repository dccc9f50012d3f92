#pragma once
// An audio sink that remembers which clips played (for the driver's `state` line) and
// hands each play on to another sink when there is one (the window's speakers).

#include <string>
#include <vector>

#include "host/backend.h"

namespace app {

class RecordingAudioSink : public host::AudioSink {
 public:
  explicit RecordingAudioSink(host::AudioSink* forward = nullptr) : forward_(forward) {}
  void Play(const host::AudioClip& clip, float volume) override;
  // The clips played since the previous call, in order.
  std::vector<std::string> Take();

 private:
  host::AudioSink* forward_;
  std::vector<std::string> played_;
};

}  // namespace app
