// libFuzzer target: any bytes as the headless driver's script, run on the real game scene.
// Whatever the lines say, the run must end, and every line it prints must be one JSON
// object (a state line or an error line).

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app_options.h"
#include "app/command_interpreter.h"
#include "app/frame_runner.h"
#include "app/game_start.h"
#include "app/headless_frame_runner.h"
#include "app/state_report.h"
#include "host/headless/headless_backend.h"
#include "host/log.h"
#include "host/time.h"

namespace {

namespace fs = std::filesystem;

// Frames one input may run in all: the driver's own bound (10 000 000 per command) is far
// beyond what a fuzzer can wait for; a command that would pass this one is an error line,
// as one past the driver's bound is, and the run ends once it is spent.
constexpr int64_t kFramesPerInput = 3000;

class BoundedRunner : public app::FrameRunner {
 public:
  explicit BoundedRunner(app::FrameRunner& inner) : inner_(inner) {}
  void RunFrames(int64_t count) override {
    const int64_t n = std::min(count, Left());
    inner_.RunFrames(n);
    used_ += n;
  }
  bool RunFor(double seconds, int64_t maxFrames) override {
    const auto before = host::Time::frameCount();
    const bool ended = inner_.RunFor(seconds, std::min(maxFrames, Left()));
    used_ += static_cast<int64_t>(host::Time::frameCount() - before);
    return ended;
  }
  void SetFrameTime(double seconds) override { inner_.SetFrameTime(seconds); }
  bool Stopped() const override { return inner_.Stopped() || Left() <= 0; }

 private:
  int64_t Left() const { return kFramesPerInput - used_; }
  app::FrameRunner& inner_;
  int64_t used_ = 0;
};

std::string MakeFolder(const char* name) {
  std::string pattern = (fs::temp_directory_path() / name).string();
  if (!mkdtemp(pattern.data())) abort();
  return pattern;
}

app::AppOptions Options() {
  static const std::string prefs = MakeFolder("upturn_driver_fuzz_XXXXXX");
  app::AppOptions options;
  options.headless = true;
  options.skipSplash = true;
  options.seed = 1;
  options.prefsFolder = prefs;
  return options;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  host::Log::SetStderrEnabled(false);
  // No configuration of the user's is read: the services stay off.
  setenv("XDG_CONFIG_HOME", MakeFolder("upturn_driver_fuzz_config_XXXXXX").c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const app::AppOptions options = Options();
  std::ostringstream out;
  {
    app::StateReport report;
    host::HeadlessBackend backend({.config = app::EngineConfigFor(options)});
    report.SetSoundFeed([&backend] { return backend.TakePlayedClips(); });
    app::StartGame(options);
    app::HeadlessFrameRunner frames(backend);
    BoundedRunner runner(frames);
    app::CommandInterpreter interpreter(runner, report, out);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    interpreter.RunAll(in);
  }
  std::istringstream printed(out.str());
  for (std::string line; std::getline(printed, line);) {
    const auto json = nlohmann::json::parse(line, nullptr, false);
    if (json.is_discarded() || !json.is_object()) abort();
  }
  return 0;
}
