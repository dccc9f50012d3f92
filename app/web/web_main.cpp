// The game in a browser page: the engine on the web backend, stepped by the page's animation
// frames, and the driver's command language reachable from the page's script
// (window.upturn.command("tap PlayButton") in web/index.html). A frame is asked of the
// browser only while something moves or waits to be handled, and a timer wakes the page
// for what falls due later (the clock's next second); a board left alone asks for nothing.

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/app_options.h"
#include "app/catch_up.h"
#include "app/command_interpreter.h"
#include "app/frame_runner.h"
#include "app/game_start.h"
#include "app/state_report.h"
#include "app/system_language.h"
#include "app/visible_point.h"
#include "host/device.h"
#include "host/engine.h"
#include "host/frame_clock.h"
#include "host/log.h"
#include "host/preferences.h"
#include "host/prefs_store.h"
#include "host/time.h"
#include "host/web/web_audio.h"
#include "host/web/web_device.h"
#include "host/web/web_js.h"
#include "host/web/web_renderer.h"
#include "host/web/web_storage.h"
#include "settings/data_manager.h"
#include "settings/language_codes.h"
#include "settings/localization_manager.h"
#include "ui/board_layout.h"

namespace app {
namespace {

constexpr const char* kDataFolder = "/upturn";
constexpr double kDriverFrameTime = 1.0 / 60;
constexpr double kQuietBeforePaintingAhead = 0.75;
constexpr double kLongFrame = 0.05;
// A phone's touch slop: a finger that slides less than this is still a tap, at any pixel
// ratio.
constexpr double kTouchSlopCssPixels = 8;
// The page's notices (host/web/web_page.js): the store refused, the game in another tab.
constexpr int kNoticeUnsaved = 0;
constexpr int kNoticeElsewhere = 1;

double Now() {
  return emscripten_get_now() / 1000.0;
}

std::string TakeJsString(char* s) {
  std::string out = s ? s : "";
  std::free(s);
  return out;
}

// "?seed=7&lang=de&skip-splash" as command-line words. Only the options that make sense
// for a page are taken; the screen, the data folder and the mode are the page's own.
std::vector<std::string> QueryWords(const std::string& query) {
  static const std::vector<std::string> kAllowed = {"seed", "deal", "lang", "platform",
                                                    "skip-splash"};
  std::vector<std::string> words;
  std::istringstream parts(query.empty() || query[0] != '?' ? query : query.substr(1));
  for (std::string part; std::getline(parts, part, '&');) {
    const auto eq = part.find('=');
    const std::string key = part.substr(0, eq);
    bool allowed = false;
    for (const auto& a : kAllowed) allowed = allowed || a == key;
    if (!allowed) {
      if (!key.empty()) host::Log::Error("Page: ignored the address option \"" + key + "\"");
      continue;
    }
    words.push_back("--" + key);
    if (eq != std::string::npos) words.push_back(part.substr(eq + 1));
  }
  return words;
}

// The first of the browser's languages that the game knows, as the device reports it.
std::optional<std::string> BrowserLanguage() {
  std::istringstream list(TakeJsString(upturn_js_languages()));
  std::vector<std::string> tags;
  for (std::string tag; std::getline(list, tag, ',');) tags.push_back(tag);
  return LanguageOfLocales(tags);
}

// The page's canvas as a phone reports its screen: device pixels, and 160 dpi per CSS
// pixel ratio (a CSS pixel is a phone's density-independent pixel).
ScreenMetrics CanvasScreen() {
  return {std::max(1, upturn_js_canvas_width()), std::max(1, upturn_js_canvas_height()),
          float(160 * upturn_js_pixel_ratio())};
}

AppOptions PageOptions() {
  ParseResult parsed = ParseCommandLine(QueryWords(TakeJsString(upturn_js_query())));
  if (parsed.action != ParseResult::Action::Run) {
    host::Log::Error("Page: the address options were not understood (" + parsed.error +
                     "); starting with none");
    parsed = ParseCommandLine({});
  }
  AppOptions options = parsed.options;
  if (!options.language) options.language = BrowserLanguage();
  options.screen = CanvasScreen();
  options.prefsFolder = kDataFolder;
  return options;
}

class WebGame;

// Driver commands run frames at once, on a fixed frame time, as the headless driver does;
// the page's own frames go on from there in real time.
class PageFrameRunner : public FrameRunner {
 public:
  explicit PageFrameRunner(WebGame& game) : game_(game) {}
  void RunFrames(int64_t count) override;
  bool RunFor(double seconds, int64_t maxFrames) override;
  void SetFrameTime(double seconds) override { frameTime_ = seconds; }
  bool Stopped() const override { return host::Device::quitRequested(); }

 private:
  WebGame& game_;
  double frameTime_ = kDriverFrameTime;
};

// One tab of the browser owns the store (host/web/web_page.js decides which): the game starts
// in a tab only once it owns it, so a second tab neither reads a game the first is still
// playing nor writes over it. A tab that hands the store over stores what it has, stops
// writing and says so.
class WebGame {
 public:
  explicit WebGame(const AppOptions& options)
      : options_(options),
        storage_(kDataFolder),
        engine_((storage_.Restore(), EngineConfigFor(options))),
        runner_(*this),
        interpreter_(runner_, report_, out_) {
    report_.SetSoundFeed([this] { return audio_.TakePlayed(); });
    engine_.SetRenderer(&renderer_);
    engine_.SetAudioSink(&audio_);
    engine_.SetDeviceBackend(&device_);
    // Told once a page's life: the game plays on unsaved, and saying it at every refusal
    // would stand in the player's way.
    storage_.OnRefused([this](const std::string&) {
      if (!std::exchange(toldUnsaved_, true)) Notice(kNoticeUnsaved);
    });
  }

  // The store is this tab's now: what the last owner stored is read, and the game starts.
  void Own() {
    if (owner_ || started_) return;
    owner_ = started_ = true;
    storage_.Restore();
    storage_.RemoveStrayEntries();
    engine_.SetPixelRatio(float(upturn_js_pixel_ratio()));
    StartGame(options_);
    last_ = Now();
    ShowLanguage();
    Schedule();
  }
  // Another tab has the store: this one says so and offers to play here.
  void Elsewhere() {
    if (owner_) {
      Push(host::InputEvent::Type::Pause);
      Advance(Now());  // the game saved as it stands, and stored while this tab still may
      owner_ = false;
      upturn_js_stop_frames();
    }
    Notice(kNoticeElsewhere);
  }

  // One animation frame of the page: a step of the engine when anything moves, falls due
  // or waits to be handled; then the next frame, or the timer for what falls due next.
  void AnimationFrame() {
    const double now = Now();
    if (!Running()) return;
    if (redraw_ || engine_.NeedsNextFrame() || now - last_ >= engine_.SecondsUntilDue())
      Advance(now);
    Schedule();
  }

  // The page went out of sight (another tab, the phone's home screen) or came back. Out of
  // sight the game is paused as an application sent to the background: the pause is handled
  // (a drag ends, the game is saved) and stored at once, for the page may not be woken
  // again; then nothing is stepped or drawn. The time it was away is not the game's.
  void Visibility(bool hidden) {
    if (hidden == hidden_) return;
    if (!owner_) {
      hidden_ = hidden;
      return;
    }
    Push(hidden ? host::InputEvent::Type::Pause : host::InputEvent::Type::Resume);
    if (hidden) {
      Advance(Now());
      hidden_ = true;
      upturn_js_stop_frames();
      return;
    }
    hidden_ = false;
    last_ = Now();
    due_ = 0;
    redraw_ = true;  // the browser may have dropped the canvas's pixels meanwhile
    Schedule();
  }

  // While nothing moves, for a while: one picture the next frames are likely to want,
  // painted ahead. A finger resting in a drag steps no frames either, and a paint then
  // would be felt when it moves on, so only a board left alone is painted for.
  void Idle() {
    if (!Running() || engine_.NeedsNextFrame()) return;
    const double quiet = Now() - last_;
    if (quiet < kQuietBeforePaintingAhead)
      upturn_js_request_idle(kQuietBeforePaintingAhead - quiet);
    else if (renderer_.PaintAhead())
      upturn_js_request_idle(0);
  }

  // The engine's frame for the time since the last one.
  void Advance(double now) {
    redraw_ = false;
    // What fell due after a quiet stretch is waited out in frames the engine takes whole.
    const double owed = std::min(now - last_, due_);
    if (owed > host::FrameClock::kMaxFrameDelta) {
      CatchUp(engine_, owed, [] { return host::Device::quitRequested(); });
      last_ += owed;
    }
    Step(now - last_);
    // A frame that stalled (pictures painted for a panel coming up) is not game time: the
    // next frame goes on from where this one left off, so that a fade starting now plays
    // whole instead of jumping by the stall.
    const double after = Now();
    last_ = after - now > kLongFrame ? after : now;
    due_ = engine_.SecondsUntilDue();
  }

  // Asks the browser for the next frame, or sets the timer for what falls due next (none
  // when nothing does), and for the pictures to paint ahead once the page has been quiet.
  void Schedule() {
    if (!Running()) return;
    if (redraw_ || engine_.NeedsNextFrame()) {
      upturn_js_request_frame(0);
      return;
    }
    const double due = engine_.SecondsUntilDue();
    upturn_js_request_frame(std::isfinite(due) ? std::max(0.0, due - (Now() - last_)) : -1);
    upturn_js_request_idle(kQuietBeforePaintingAhead);
  }

  // A frame of the given length; what it changed on disk is stored before the page draws.
  void Step(double seconds) {
    const double began = emscripten_get_now();
    engine_.Step(std::max(0.0, seconds));
    renderer_.Present();
    if (owner_) storage_.Sync();
    ShowLanguage();
    upturn_js_frame_done(began, emscripten_get_now() - began);
  }
  // Draws the last frame again, whole, at once.
  void RedrawAll() {
    renderer_.RedrawAll();
    renderer_.Present();
  }
  // After frames the driver ran at once, the page's own frames count from now.
  void ResetClock() { last_ = Now(); }

  void Pointer(int type, float x, float y) {
    if (!owner_) return;
    using T = host::InputEvent::Type;
    host::InputEvent e;
    e.type = type == 0 ? T::PointerDown : type == 1 ? T::PointerMove : T::PointerUp;
    e.screen = Fit().DrawableToScreen({x, y});
    if (type == 0) SetTouchSlop();
    engine_.PushInput(e);
    Schedule();
  }
  void Push(host::InputEvent::Type type) {
    if (!owner_) return;
    host::InputEvent e;
    e.type = type;
    engine_.PushInput(e);
    Schedule();
  }
  // The page changed size (a phone turned, a window resized): the board is laid out for the
  // canvas's new shape, unless a phone's platform was asked for (?platform=android).
  void Resize() {
    redraw_ = true;
    engine_.SetPixelRatio(float(upturn_js_pixel_ratio()));
    if (board_layout::FollowsWindow(engine_.config().platform)) {
      host::InputEvent e;
      e.type = host::InputEvent::Type::Resize;
      e.screen = {float(upturn_js_canvas_width()), float(upturn_js_canvas_height())};
      engine_.PushInput(e);
    }
    Schedule();
  }

  // Runs one driver line; what it printed (state lines, error lines).
  std::string Command(const std::string& line) {
    if (!started_) return "";
    out_.str("");
    interpreter_.Execute(line);
    Schedule();
    return out_.str();
  }

  // Where a player would touch the active node of that name, in CSS pixels of the canvas;
  // empty when there is none.
  std::string Locate(const std::string& name) {
    const host::Node* node = engine_.Find(name);
    if (!node) return "";
    const host::sdl::Letterbox box = Fit();
    const host::Vec2 screen = VisiblePoint(*node);
    const double css = upturn_js_css_scale();
    std::ostringstream at;
    at << (box.offset.x + screen.x * box.scale) * css << ' '
       << (box.offset.y + screen.y * box.scale) * css;
    return at.str();
  }

 private:
  host::sdl::Letterbox Fit() const {
    const auto& c = engine_.config();
    return host::sdl::Letterbox::Fit(
        {float(c.screenWidth), float(c.screenHeight)},
        {float(upturn_js_canvas_width()), float(upturn_js_canvas_height())});
  }

  bool Running() const { return owner_ && !hidden_; }

  // A notice over the page, in the player's language: its text and its one button's.
  void Notice(int kind) {
    const bool elsewhere = kind == kNoticeElsewhere;
    upturn_js_notice(kind, PageText(elsewhere ? "lo_othertab" : "lo_unsaved").c_str(),
                     PageText(elsewhere ? "lo_playhere" : "lo_ok").c_str());
  }

  // The language the game speaks, read from the store without making the game's store
  // (a tab that does not own it must not load, and later save, what it read).
  std::string LanguageCode() const {
    const std::string stored =
        started_ ? host::Preferences::GetString(DataManager::kLocale, "")
                 : host::PrefsStore(kDataFolder).GetString(DataManager::kLocale, "");
    return IsLanguageCode(stored) ? stored : DataManager::parseLanguageCode();
  }
  std::string PageText(const std::string& key) {
    const std::string code = LanguageCode();
    if (code != textsCode_) {
      texts_ = LocalizationManager::ReadTable(LocalizationManager::kFilePrefix + code)
                   .value_or(std::map<std::string, std::string>{});
      textsCode_ = code;
    }
    const auto it = texts_.find(key);
    return it == texts_.end() ? "" : it->second;
  }
  // The page's language and the canvas's label follow the game's.
  void ShowLanguage() {
    const std::string code = LanguageCode();
    if (code == shownCode_) return;
    shownCode_ = code;
    upturn_js_page_language(code.c_str(), PageText("lo_canvaslabel").c_str());
  }

  // The touch slop in the virtual screen's pixels (which the canvas shows letterboxed), for a
  // press on the canvas as it is now.
  void SetTouchSlop() {
    const double screenPerCss = 1 / (upturn_js_css_scale() * Fit().scale);
    engine_.SetDragThreshold(float(kTouchSlopCssPixels * screenPerCss));
  }

  const AppOptions options_;
  host::web::WebStorage storage_;
  StateReport report_;  // before the engine, so start-up log lines are kept
  host::Engine engine_;
  host::web::WebRenderer renderer_;
  host::web::WebAudio audio_;
  host::web::WebDevice device_;
  PageFrameRunner runner_;
  std::ostringstream out_;
  CommandInterpreter interpreter_;
  double last_ = 0;
  double due_ = 0;  // after the last step, how long until something falls due
  bool redraw_ = true;
  bool hidden_ = false;
  bool owner_ = false;    // this tab may write the store
  bool started_ = false;  // the game has started in this tab (it owned the store once)
  bool toldUnsaved_ = false;
  std::map<std::string, std::string> texts_;  // the page's own texts in textsCode_
  std::string textsCode_, shownCode_;
};

void PageFrameRunner::RunFrames(int64_t count) {
  for (int64_t i = 0; i < count && !Stopped(); ++i) game_.Step(frameTime_);
  game_.ResetClock();
}

// Bounded as the headless driver's (app/headless_frame_runner.cpp): a wait that would need
// more frames than maxFrames runs none, and one whose clock stops short ends at the bound.
bool PageFrameRunner::RunFor(double seconds, int64_t maxFrames) {
  if (seconds / frameTime_ > static_cast<double>(maxFrames)) return false;
  const double end = host::Time::realtimeSinceStartup() + seconds;
  bool ended = true;
  for (int64_t frames = 0; host::Time::realtimeSinceStartup() < end - 1e-9 && !Stopped();
       ++frames) {
    if (frames == maxFrames) {
      ended = false;
      break;
    }
    game_.Step(frameTime_);
  }
  game_.ResetClock();
  return ended;
}

// The page's one game, made once the page has its canvas.
WebGame* game = nullptr;

}  // namespace
}  // namespace app

extern "C" {

EMSCRIPTEN_KEEPALIVE void upturn_pointer(int type, float x, float y) {
  if (app::game) app::game->Pointer(type, x, y);
}
EMSCRIPTEN_KEEPALIVE void upturn_key(int) {
  if (app::game) app::game->Push(host::InputEvent::Type::KeyDown);
}
EMSCRIPTEN_KEEPALIVE void upturn_visibility(int hidden) {
  if (app::game) app::game->Visibility(hidden != 0);
}
// The page owns the store (1), or another tab does (0).
EMSCRIPTEN_KEEPALIVE void upturn_store(int owned) {
  if (!app::game) return;
  if (owned)
    app::game->Own();
  else
    app::game->Elsewhere();
}
EMSCRIPTEN_KEEPALIVE void upturn_frame() {
  if (app::game) app::game->AnimationFrame();
}
EMSCRIPTEN_KEEPALIVE void upturn_idle() {
  if (app::game) app::game->Idle();
}
EMSCRIPTEN_KEEPALIVE void upturn_resize() {
  if (app::game) app::game->Resize();
}
// The canvas lost its pixels, or a check compares a frame drawn in parts with the same frame
// drawn whole.
EMSCRIPTEN_KEEPALIVE void upturn_redraw_all() {
  if (app::game) app::game->RedrawAll();
}
EMSCRIPTEN_KEEPALIVE const char* upturn_command(const char* line) {
  static std::string out;
  out = app::game ? app::game->Command(line ? line : "") : "";
  return out.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* upturn_locate(const char* name) {
  static std::string out;
  out = app::game ? app::game->Locate(name ? name : "") : "";
  return out.c_str();
}
}

int main() {
  upturn_js_setup();
  app::game = new app::WebGame(app::PageOptions());
  upturn_js_claim_store();
  return 0;
}
