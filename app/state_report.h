#pragma once
// The driver's `state` line: the engine-level keys it fills itself, with the game's
// registered sections (app/state_sections.h) in between.

#include <string>

#include "app/log_collector.h"
#include "app/recording_audio_sink.h"
#include "app/state_sections.h"

namespace app {

class StateReport {
 public:
  // The sink may be null: "sounds" is then left out.
  explicit StateReport(RecordingAudioSink* sounds) : sounds_(sounds) {}
  // One JSON object; the log lines and sounds it reports are not reported again.
  StateJson Build();

 private:
  void FillClock(StateJson& state) const;
  void FillEngine(StateJson& state);

  RecordingAudioSink* sounds_;
  LogCollector log_;
};

}  // namespace app
