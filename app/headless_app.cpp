#include "app/headless_app.h"

#include "app/command_interpreter.h"
#include "app/game_start.h"
#include "app/headless_frame_runner.h"
#include "app/recording_audio_sink.h"
#include "app/state_report.h"

namespace app {

int RunHeadless(const AppOptions& options, std::istream& in, std::ostream& out) {
  RecordingAudioSink sounds;
  StateReport report(&sounds);  // before the engine, so start-up log lines are kept
  host::Engine engine(EngineConfigFor(options));
  engine.SetAudioSink(&sounds);
  StartGame(options);
  HeadlessFrameRunner runner(engine);
  CommandInterpreter interpreter(runner, report, out);
  return interpreter.RunAll(in);
}

}  // namespace app
