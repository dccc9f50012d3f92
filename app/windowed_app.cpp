#include "app/windowed_app.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "app/catch_up.h"
#include "app/command_interpreter.h"
#include "app/frame_runner.h"
#include "app/game_start.h"
#include "app/state_report.h"
#include "app/system_language.h"
#include "host/device.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/resources.h"
#include "host/sdl/sdl_audio.h"
#include "host/sdl/sdl_input.h"
#include "host/sdl/sdl_renderer.h"
#include "host/sdl/sdl_window.h"
#include "host/sdl/window_geometry.h"
#include "host/time.h"
#include "ui/board_layout.h"
#include "ui/game_layout.h"

namespace app {
namespace {

constexpr double kFrameTime = 1.0 / 60;

SDL_Point DrawableSize(const host::sdl::SdlWindow& window) {
  SDL_Point size{0, 0};
  SDL_GetRendererOutputSize(window.renderer(), &size.x, &size.y);
  return size;
}

double Now() {
  return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

// The window's frame loop. Driver commands run it frame by frame on real time; free play
// runs at 60 frames a second while anything moves and sleeps in the event queue when
// nothing does, until input arrives or the next routine or delayed call falls due.
class WindowLoop : public FrameRunner {
 public:
  WindowLoop(host::Engine& engine, host::sdl::SdlWindow& window, host::sdl::SdlRenderer& renderer,
             host::sdl::WindowKeeper* keeper, std::function<void()> afterFirstFrame)
      : engine_(engine),
        window_(window),
        renderer_(renderer),
        keeper_(keeper),
        afterFirstFrame_(std::move(afterFirstFrame)),
        last_(Now()),
        followsWindow_(board_layout::FollowsWindow(engine.config().platform)) {
    // For benchmarks: each frame's work (input, step, present; not the wait for the next
    // frame) in milliseconds, one line a frame.
    if (const char* path = std::getenv("UPTURN_FRAME_TIMES")) frameLog_.open(path);
  }

  // Asks for a window of that many drawable pixels and runs frames until the screen has
  // taken the size (the window system may take a few), at most two seconds of them.
  bool ResizeWindow(int width, int height) {
    const host::Vec2 ratio = window_.PixelRatio();
    SDL_SetWindowSize(window_.window(), int(std::lround(width / ratio.x)),
                      int(std::lround(height / ratio.y)));
    for (int i = 0; i < 120 && !Stopped(); ++i) {
      Frame();
      const SDL_Point now = DrawableSize(window_);
      if (now.x == width && now.y == height &&
          (!followsWindow_ ||
           (host::Device::screenWidth() == width && host::Device::screenHeight() == height)))
        return true;
    }
    return false;
  }

  void RunFrames(int64_t count) override {
    for (int64_t i = 0; i < count && !Stopped(); ++i) Frame();
  }
  // A wait is free play for that long: the window sleeps through it when nothing moves.
  // Real frames end on the wall clock, however many a wait takes.
  bool RunFor(double seconds, int64_t) override {
    Play(host::Time::realtimeSinceStartup() + seconds);
    return true;
  }
  void SetFrameTime(double) override {}  // frames here take as long as they take
  bool Stopped() const override { return closed_ || host::Device::quitRequested(); }

  // Free play, until the window closes or (when given) that much real time has passed.
  void Play(std::optional<double> until = std::nullopt) {
    while (!Stopped() && !(until && host::Time::realtimeSinceStartup() >= *until)) {
      if (!engine_.NeedsNextFrame())
        Sleep(until ? *until - host::Time::realtimeSinceStartup() : -1);
      Frame();
    }
  }

  // Runs one more frame and saves it as a PNG.
  bool Screenshot(const std::string& path) {
    shotPath_ = path;
    shotSaved_ = false;
    renderer_.RedrawAll();  // a frame that changed nothing would leave nothing to save
    for (int tries = 0; tries < 3 && shotPath_; ++tries) Frame();
    return shotSaved_;
  }

 private:
  void Frame() {
    const double start = Now();
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    engine_.Step(std::max(0.0, start - last_));
    last_ = start;
    if (shotPath_ && renderer_.changed())
      shotSaved_ = renderer_.SaveScreenshot(*std::exchange(shotPath_, std::nullopt));
    renderer_.Present();  // only what changed, and nothing when nothing did
    if (afterFirstFrame_) std::exchange(afterFirstFrame_, nullptr)();
    if (quitPending_) closed_ = true;
    if (frameLog_.is_open()) frameLog_ << (Now() - start) * 1000 << '\n';
    WaitForNextFrame(start);
  }

  // Frames keep to a 60 Hz beat of their own: each is due one frame time after the one
  // before was due, not after it started, so that whole milliseconds of sleep and late
  // wake-ups even out instead of making a frame short (SDL's surface path has no vsync). A
  // frame that ran late starts the beat again rather than hurrying the next ones.
  void WaitForNextFrame(double start) {
    due_ = start - due_ > kFrameTime ? start + kFrameTime : due_ + kFrameTime;
    const double left = due_ - Now();
    if (left > 0.0005) SDL_Delay(Uint32(std::lround(left * 1000)));
  }

  // Waits for an event, at most until the engine has something due (or the limit, if >= 0).
  void Sleep(double limit) {
    const double due = engine_.SecondsUntilDue();
    double wait = due;
    if (limit >= 0) wait = std::min(wait, limit);
    if (wait <= 0) return;
    SDL_Event e;
    const bool got = std::isinf(wait)
                         ? SDL_WaitEvent(&e)
                         : SDL_WaitEventTimeout(&e, int(std::ceil(std::min(wait, 3600.0) * 1000)));
    CatchUp(due);
    if (got) Handle(e);
  }

  // A sleep is not a stall: the engine counts a long frame as a short one, so the time slept
  // (up to when work fell due) runs as a few frames the engine takes whole, before the input
  // that ended the sleep. The game's clocks, the match time among them, keep up with the real
  // one; frames that change nothing draw nothing. With nothing due, the time is not needed.
  void CatchUp(double due) {
    const double owed = std::min(Now() - last_, due);
    if (!(owed > 0) || std::isinf(owed)) return;
    app::CatchUp(engine_, owed, [this] { return Stopped(); });
    last_ += owed;
  }

  void Handle(const SDL_Event& e) {
    if (keeper_) keeper_->Follow(e);
    // What was shown may be gone from an uncovered window; the next frame draws it all.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
      renderer_.RedrawAll();
    // A resize, a maximise and full screen all arrive as this; the board is laid out anew
    // for the window's new shape before the next input is dispatched.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      renderer_.RedrawAll();
      if (followsWindow_) {
        const SDL_Point size = DrawableSize(window_);
        host::InputEvent resize;
        resize.type = host::InputEvent::Type::Resize;
        resize.screen = {float(size.x), float(size.y)};
        engine_.PushInput(resize);
      }
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.window(), &w, &h);
    auto input =
        input_.Translate(e, renderer_.letterbox(), {float(w), float(h)}, window_.PixelRatio());
    if (!input) return;
    if (input->type == host::InputEvent::Type::Quit) quitPending_ = true;
    engine_.PushInput(*input);
  }

  host::Engine& engine_;
  host::sdl::SdlWindow& window_;
  host::sdl::SdlRenderer& renderer_;
  host::sdl::WindowKeeper* keeper_;        // null: the window's place is not kept
  std::function<void()> afterFirstFrame_;  // what can wait until the player sees the window
  host::sdl::SdlInput input_;
  double last_;
  double due_ = 0;  // when the frame being run was due
  bool followsWindow_;
  bool quitPending_ = false;
  bool closed_ = false;
  std::optional<std::string> shotPath_;
  bool shotSaved_ = false;
  std::ofstream frameLog_;
};

// The window where the store puts it, shown, and the game's screen at its size before the
// scene is built (an empty frame takes the resize), so that the first command already finds
// the board where it is drawn.
void PlaceWindow(host::sdl::WindowKeeper& keeper, host::sdl::SdlWindow& window,
                 host::Engine& engine) {
  keeper.Restore();
  SDL_ShowWindow(window.window());
  // The window system places the window while it comes up; full screen asked for later must
  // find it there, not moved by what is still on its way.
  SDL_PumpEvents();
  const SDL_Point size = DrawableSize(window);
  if (size.x <= 0 || size.y <= 0) return;
  host::InputEvent resize;
  resize.type = host::InputEvent::Type::Resize;
  resize.screen = {float(size.x), float(size.y)};
  engine.PushInput(resize);
  engine.Step(0);
}

// Shuts SDL down however the run ends.
struct VideoSession {
  ~VideoSession() { host::sdl::StopVideo(); }
};

int RunScript(const AppOptions& options, WindowLoop& loop, StateReport& report) {
  std::ifstream file(options.scriptFile);
  if (!file) {
    std::cerr << "upturn: cannot read the script " << options.scriptFile << '\n';
    return 1;
  }
  CommandInterpreter interpreter(loop, report, std::cout);
  interpreter.SetKeySink([](const host::InputEvent& key) {
    SDL_Event e = host::sdl::SdlInput::KeyEventFor(key);
    SDL_PushEvent(&e);
  });
  interpreter.SetResizeSink([&loop](int w, int h) { return loop.ResizeWindow(w, h); });
  return interpreter.RunAll(file);
}

}  // namespace

int RunWindowed(const AppOptions& options) {
  std::unique_ptr<host::FolderLock> lock;
  if (auto refusal = RefuseStart(options, lock)) {
    std::cerr << "upturn: " << *refusal << '\n';
    // Started from a menu, the game has no terminal to say it in; a box needs no display
    // of the game's own (and without any display there is only the line above).
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Upturn", refusal->c_str(), nullptr);
    return 1;
  }
  std::string error;
  // Fontconfig reads its configuration and caches (a hundred files) while SDL waits for the
  // display server.
  host::sdl::FontFiles fonts;
  if (!host::sdl::StartVideo(error, [&fonts] { fonts = host::sdl::SystemFontFiles(); })) {
    std::cerr << "upturn: the game needs a display and none could be opened (" << error
              << ").\nRun 'upturn --headless' to play it without one.\n";
    return 1;
  }
  VideoSession session;
  StateReport report;  // first, so that start-up log lines are kept
  AppOptions desktop = options;
  if (!desktop.language) desktop.language = LanguageOfLocales(DesktopLocales(std::getenv));
  host::EngineConfig config = EngineConfigFor(desktop);
  // A desktop window goes where the player left it, unless the command line gave its size.
  const bool kept = board_layout::FollowsWindow(config.platform) && !options.screenGiven;
  auto window = host::sdl::SdlWindow::Open(
      "Upturn", {float(config.screenWidth), float(config.screenHeight)}, error, kept);
  if (!window) {
    std::cerr << "upturn: the window could not be opened (" << error
              << ").\nRun 'upturn --headless' to play without one.\n";
    return 1;
  }
  if (board_layout::FollowsWindow(config.platform)) {
    const SDL_Point size = DrawableSize(*window);
    if (size.x > 0 && size.y > 0) {
      config.screenWidth = size.x;
      config.screenHeight = size.y;
    }
  }
  config.pixelRatio = window->PixelRatio().x;
  host::sdl::SdlRenderer renderer(window->renderer(), std::move(fonts));
  // The splash's fanned cards cost more than the rest of the start together; nothing else is
  // worth a file (a start without the splash would store the whole board's art).
  renderer.KeepFirstFrame(host::sdl::PictureCache(host::sdl::PictureCache::DefaultFolder(),
                                                  host::sdl::PictureCache::ThisBuild()),
                          {game_layout::kLogoSprite});
  host::sdl::SdlAudio speakers(false);
  report.SetSoundFeed([&speakers] { return speakers.TakePlayed(); });
  host::Engine engine(config);
  engine.SetRenderer(&renderer);
  engine.SetAudioSink(&speakers);
  engine.SetDeviceBackend(window.get());
  std::optional<host::sdl::WindowKeeper> keeper;
  if (kept) PlaceWindow(keeper.emplace(window->window()), *window, engine);
  StartGame(options);

  // What the first frame does not need waits until it is on the screen.
  WindowLoop loop(engine, *window, renderer, keeper ? &*keeper : nullptr, [&speakers, &window] {
    if (auto icon = host::Resources::PaintSprite(host::Sprite{"UI/AppIcon", {64, 64}}))
      window->SetIcon(*icon);
    speakers.Open();
  });
  int status = 0;
  if (!options.scriptFile.empty()) {
    status = RunScript(options, loop, report);
    if (options.screenshotFile.empty()) return status;
    if (options.afterSeconds) loop.RunFor(*options.afterSeconds, 0);
  } else if (!options.screenshotFile.empty()) {
    loop.Play(options.afterSeconds.value_or(0));
  } else {
    loop.Play();
    return status;
  }
  if (!loop.Screenshot(options.screenshotFile)) return 1;
  host::Log::Info("Screenshot saved to " + options.screenshotFile);
  return status;
}

}  // namespace app
