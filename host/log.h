#pragma once
#include <functional>
#include <string>

namespace host {

enum class LogLevel { Info, Error };

// Information and error lines; they go to standard error and to every added sink.
class Log {
 public:
  static void Info(const std::string& message);
  static void Error(const std::string& message);
  using Sink = std::function<void(LogLevel, const std::string&)>;
  static int AddSink(Sink sink);  // returns an id for RemoveSink
  static void RemoveSink(int id);
  static void SetStderrEnabled(bool enabled);
};

}  // namespace host
