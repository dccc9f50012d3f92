#include "app/headless_app.h"

#include <csignal>
#include <iostream>

#include "app/command_interpreter.h"
#include "app/game_start.h"
#include "app/headless_frame_runner.h"
#include "app/state_report.h"
#include "host/headless/headless_backend.h"

namespace app {
namespace {

volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void OnStopSignal(int signal) {
  gStopSignal = signal;
}

// SIGTERM and SIGINT end the run as the end of the commands does, so that the game and its
// clock are saved as a quit saves them. Without SA_RESTART the read that waits for the next
// command gives up when the signal comes.
void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace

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
  CatchStopSignals();
  const int status = interpreter.RunAll(in, [] { return gStopSignal != 0; });
  // A run ended by a signal says so in its status, as one killed by it would.
  return gStopSignal != 0 ? 128 + gStopSignal : status;
}

}  // namespace app
