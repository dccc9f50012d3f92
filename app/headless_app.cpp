#include "app/headless_app.h"

#include <iostream>

#include "app/command_interpreter.h"
#include "app/game_start.h"
#include "app/headless_frame_runner.h"
#include "app/state_report.h"
#include "host/headless/headless_backend.h"

namespace app {

int RunHeadless(const AppOptions& options, std::istream& in, std::ostream& out) {
  std::unique_ptr<host::FolderLock> lock;
  if (auto refusal = RefuseStart(options, lock)) {
    std::cerr << "upturn: " << *refusal << '\n';
    return 1;
  }
  StateReport report;  // before the engine, so start-up log lines are kept
  host::EngineConfig config = EngineConfigFor(options);
  config.virtualClock = true;
  host::HeadlessBackend backend({.config = config});
  report.SetSoundFeed([&backend] { return backend.TakePlayedClips(); });
  report.SetUrlFeed([&backend] { return backend.TakeOpenedUrls(); });
  StartGame(options);
  HeadlessFrameRunner runner(backend);
  CommandInterpreter interpreter(runner, report, out);
  return interpreter.RunAll(in);
}

}  // namespace app
