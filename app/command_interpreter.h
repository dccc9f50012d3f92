#pragma once
// The driver's command language (docs/HEADLESS.md), one line at a time, acting on the
// current engine through its input queue and on time through a FrameRunner.

#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/frame_runner.h"
#include "app/state_report.h"
#include "host/input.h"
#include "host/math.h"

namespace app {

class CommandInterpreter {
 public:
  // Error and state lines go to out, nothing else.
  CommandInterpreter(FrameRunner& runner, StateReport& report, std::ostream& out);

  // Runs one line (counted for error messages). False once the run should end.
  bool Execute(const std::string& line);
  // Runs lines until quit, the end of input or the runner stops. Returns the exit status:
  // 0, or 1 when some command could not be carried out or the output could not be written
  // (said then in one line on standard error).
  // `stopped` is asked before each line: true ends the run there, as the input's end does.
  int RunAll(std::istream& in, const std::function<bool()>& stopped = {});
  bool hadError() const { return hadError_; }
  // Where `key` sends its key presses; by default straight to the engine. The window sends
  // them through its own event queue, as a player's keys arrive.
  void SetKeySink(std::function<void(const host::InputEvent&)> sink) { keySink_ = std::move(sink); }

  // What `resize` does instead of resizing the virtual screen at once: the window asks for a
  // window of that size and runs frames until it has it (false: it never came).
  void SetResizeSink(std::function<bool(int, int)> sink) { resizeSink_ = std::move(sink); }

  static constexpr int kDragSteps = 8;

 private:
  using Args = std::vector<std::string>;
  struct Command {
    size_t argCount;
    const char* argHint;  // what a missing argument should be
    std::function<void(const Args&)> run;
  };

  void AddCommands();
  void Dispatch(const Args& words);
  void ReportError(const std::string& reason);

  void Pointer(host::InputEvent::Type type, host::Vec2 screen);  // one frame
  void Push(host::InputEvent::Type type);                        // one frame
  void PushKey(const host::InputEvent& key);                     // one frame
  void Resize(int width, int height);  // one frame, or as many as the window takes
  void Tap(const std::string& name);
  void Drag(const std::string& name, const std::string& target);
  void PrintState();
  void WriteLine(const StateJson& json);

  FrameRunner& runner_;
  StateReport& report_;
  std::ostream& out_;
  std::map<std::string, Command> commands_;
  int64_t lineNumber_ = 0;
  bool hadError_ = false;
  bool quit_ = false;
  std::string outputFault_;  // why a line could not be written; the run ends at the first
  std::function<void(const host::InputEvent&)> keySink_;
  std::function<bool(int, int)> resizeSink_;
};

}  // namespace app
