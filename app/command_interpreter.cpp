#include "app/command_interpreter.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "app/driver_hooks.h"
#include "app/number_parse.h"
#include "app/visible_point.h"
#include "host/device.h"
#include "host/engine.h"

namespace app {

namespace {

// A command that cannot be carried out; the reason is what the error line gives, whole
// (a what() string would end at a NUL byte of the line quoted in it).
struct CommandError {
  explicit CommandError(std::string why) : reason(std::move(why)) {}
  std::string reason;
};

// Bounds that keep a typo from hanging a run: about two days of frames at 60 per second,
// for any one command whatever its numbers say, a day of waiting, frames of at most a second.
constexpr int64_t kMaxFrames = 10'000'000;
constexpr double kMaxWait = 86400;
constexpr double kMaxFrameTime = 1;
constexpr double kMaxCoordinate = 1e6;

// "back", "h", "ctrl+z", "shift+tab": a key with the modifiers before it.
std::optional<host::InputEvent> ParseKey(std::string name) {
  static const std::map<std::string, host::Key> kKeys = {
      {"back", host::Key::Back}, {"escape", host::Key::Back}, {"n", host::Key::N},
      {"z", host::Key::Z},       {"h", host::Key::H},         {"f11", host::Key::F11},
      {"tab", host::Key::Tab},   {"enter", host::Key::Enter}, {"space", host::Key::Space},
      {"left", host::Key::Left}, {"right", host::Key::Right}, {"up", host::Key::Up},
      {"down", host::Key::Down}, {"0", host::Key::Digit0},    {"1", host::Key::Digit1},
      {"2", host::Key::Digit2},  {"3", host::Key::Digit3},    {"4", host::Key::Digit4},
      {"5", host::Key::Digit5},  {"6", host::Key::Digit6},    {"7", host::Key::Digit7},
      {"8", host::Key::Digit8},  {"9", host::Key::Digit9},    {"backspace", host::Key::Backspace},
  };
  host::InputEvent e;
  e.type = host::InputEvent::Type::KeyDown;
  for (bool more = true; more;) {
    more = false;
    for (auto [prefix, flag] : {std::pair{"ctrl+", &e.ctrl}, std::pair{"shift+", &e.shift}})
      if (name.starts_with(prefix)) {
        *flag = true;
        name.erase(0, std::string(prefix).size());
        more = true;
      }
  }
  auto it = kKeys.find(name);
  if (it == kKeys.end()) return std::nullopt;
  e.key = it->second;
  return e;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

int64_t FrameCount(const std::string& text) {
  auto n = ParseWhole(text, 0, kMaxFrames);
  if (!n) throw CommandError("'" + text + "' is not a whole number of frames");
  return *n;
}

double Seconds(const std::string& text, double low, double high) {
  auto s = ParseDecimal(text, low, high);
  if (!s) {
    std::ostringstream why;
    why << "'" << text << "' is not a number of seconds from " << low << " to " << high;
    throw CommandError(why.str());
  }
  return *s;
}

// Screen pixels; negative values are allowed (a pointer may leave the screen).
float Coordinate(const std::string& text) {
  bool negative = !text.empty() && text[0] == '-';
  auto v = ParseDecimal(negative ? text.substr(1) : text, 0, kMaxCoordinate);
  if (!v) throw CommandError("'" + text + "' is not a screen coordinate");
  return static_cast<float>(negative ? -*v : *v);
}

// A screen size in whole pixels, each side from 1 to 16384.
std::pair<int, int> ScreenSize(const std::vector<std::string>& args) {
  auto w = ParseWhole(args[0], 1, 16384), h = ParseWhole(args[1], 1, 16384);
  if (!w || !h)
    throw CommandError("'" + args[0] + " " + args[1] +
                       "' is not a screen size (1 to 16384 pixels)");
  return {static_cast<int>(*w), static_cast<int>(*h)};
}

host::Vec2 Point(const std::vector<std::string>& args) {
  return {Coordinate(args[0]), Coordinate(args[1])};
}

host::Node& ActiveNode(const std::string& name) {
  host::Node* node = TouchableNodeNamed(name);
  if (!node) throw CommandError("no active node named '" + name + "'");
  return *node;
}

}  // namespace

CommandInterpreter::CommandInterpreter(FrameRunner& runner, StateReport& report, std::ostream& out)
    : runner_(runner), report_(report), out_(out) {
  AddCommands();
}

void CommandInterpreter::AddCommands() {
  using T = host::InputEvent::Type;
  commands_ = {
      {"frames",
       {1, "a number of frames", [this](const Args& a) { runner_.RunFrames(FrameCount(a[0])); }}},
      {"wait",
       {1, "a number of seconds",
        [this](const Args& a) {
          if (!runner_.RunFor(Seconds(a[0], 0, kMaxWait), kMaxFrames))
            throw CommandError("wait " + a[0] + " would run more than " +
                               std::to_string(kMaxFrames) + " frames at this frame time");
        }}},
      {"dt",
       {1, "the seconds of one frame",
        [this](const Args& a) {
          double dt = Seconds(a[0], 0, kMaxFrameTime);
          if (dt <= 0) throw CommandError("a frame must last longer than 0 s");
          runner_.SetFrameTime(dt);
        }}},
      {"tap", {1, "a node name", [this](const Args& a) { Tap(a[0]); }}},
      {"drag", {2, "a node name and a target name", [this](const Args& a) { Drag(a[0], a[1]); }}},
      {"press", {2, "X and Y", [this](const Args& a) { Pointer(T::PointerDown, Point(a)); }}},
      {"move", {2, "X and Y", [this](const Args& a) { Pointer(T::PointerMove, Point(a)); }}},
      {"release", {2, "X and Y", [this](const Args& a) { Pointer(T::PointerUp, Point(a)); }}},
      {"key",
       {1, "a key name (back, ctrl+z, h, f11, tab, shift+tab, enter, space, left, ...)",
        [this](const Args& a) {
          auto key = ParseKey(a[0]);
          if (!key) throw CommandError("unknown key '" + a[0] + "'");
          PushKey(*key);
        }}},
      {"resize",
       {2, "a width and a height in pixels",
        [this](const Args& a) {
          const auto [w, h] = ScreenSize(a);
          Resize(w, h);
        }}},
      {"pause", {0, "", [this](const Args&) { Push(T::Pause); }}},
      {"resume", {0, "", [this](const Args&) { Push(T::Resume); }}},
      {"state", {0, "", [this](const Args&) { PrintState(); }}},
      {"quit", {0, "", [this](const Args&) { quit_ = true; }}},
  };
}

bool CommandInterpreter::Execute(const std::string& line) {
  if (quit_) return false;
  ++lineNumber_;
  auto words = Words(line);
  if (words.empty() || words[0][0] == '#') return true;
  try {
    Dispatch(words);
  } catch (const CommandError& e) {
    ReportError(e.reason);
  } catch (const std::exception& e) {
    ReportError(std::string("the game failed: ") + e.what());
  }
  return !quit_ && !runner_.Stopped() && !host::Device::quitRequested();
}

int CommandInterpreter::RunAll(std::istream& in, const std::function<bool()>& stopped) {
  const auto stop = [&] { return quit_ || (stopped && stopped()); };
  for (std::string line; !stop() && std::getline(in, line) && !stop();)
    if (!Execute(line)) break;
  if (!outputFault_.empty()) {
    std::cerr << "upturn: the output cannot be written (" << outputFault_ << ")\n";
    return 1;
  }
  return hadError_ ? 1 : 0;
}

void CommandInterpreter::Dispatch(const Args& words) {
  auto it = commands_.find(words[0]);
  if (it == commands_.end()) throw CommandError("unknown command '" + words[0] + "'");
  const Command& command = it->second;
  Args args(words.begin() + 1, words.end());
  if (args.size() < command.argCount) throw CommandError(words[0] + " needs " + command.argHint);
  if (args.size() > command.argCount) throw CommandError("too many arguments for " + words[0]);
  command.run(args);
}

void CommandInterpreter::ReportError(const std::string& reason) {
  hadError_ = true;
  StateJson line = {{"error", "line " + std::to_string(lineNumber_) + ": " + reason}};
  WriteLine(line);
}

void CommandInterpreter::Pointer(host::InputEvent::Type type, host::Vec2 screen) {
  host::InputEvent e;
  e.type = type;
  e.screen = screen;
  host::Engine::Current().PushInput(e);
  runner_.RunFrames(1);
}

void CommandInterpreter::Push(host::InputEvent::Type type) {
  host::InputEvent e;
  e.type = type;
  e.key = host::Key::Back;
  host::Engine::Current().PushInput(e);
  runner_.RunFrames(1);
}

void CommandInterpreter::PushKey(const host::InputEvent& key) {
  if (keySink_)
    keySink_(key);
  else
    host::Engine::Current().PushInput(key);
  runner_.RunFrames(1);
}

void CommandInterpreter::Resize(int width, int height) {
  if (resizeSink_) {
    if (!resizeSink_(width, height))
      throw CommandError("the screen did not take the size " + std::to_string(width) + "x" +
                         std::to_string(height));
    return;
  }
  host::InputEvent e;
  e.type = host::InputEvent::Type::Resize;
  e.screen = {static_cast<float>(width), static_cast<float>(height)};
  host::Engine::Current().PushInput(e);
  runner_.RunFrames(1);
}

void CommandInterpreter::Tap(const std::string& name) {
  host::Vec2 p = VisiblePoint(ActiveNode(name));
  Pointer(host::InputEvent::Type::PointerDown, p);
  Pointer(host::InputEvent::Type::PointerUp, p);
}

void CommandInterpreter::Drag(const std::string& name, const std::string& target) {
  host::Vec2 from = VisiblePoint(ActiveNode(name));
  host::Node& zone = ActiveNode(target);
  auto landing = LandingPointOf(zone);
  host::Vec2 to = landing ? ScreenPointOf(*landing) : VisiblePoint(zone);
  Pointer(host::InputEvent::Type::PointerDown, from);
  for (int step = 1; step <= kDragSteps; ++step)
    Pointer(host::InputEvent::Type::PointerMove,
            from + (to - from) * (static_cast<float>(step) / kDragSteps));
  Pointer(host::InputEvent::Type::PointerUp, to);
}

void CommandInterpreter::PrintState() {
  WriteLine(report_.Build());
}

void CommandInterpreter::WriteLine(const StateJson& json) {
  // Input lines need not be valid UTF-8; a bad byte must not take the run down.
  errno = 0;
  out_ << json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
  // Whoever reads the output would miss this line and all after it: the run ends here.
  if (out_ || !outputFault_.empty()) return;
  outputFault_ = errno != 0 ? std::strerror(errno) : "write error";
  quit_ = true;
}

}  // namespace app
