#include "host/log.h"

#include <cstdio>
#include <map>

namespace host {

namespace {

struct LogState {
  std::map<int, Log::Sink> sinks;
  int nextId = 0;
  bool toStderr = true;
};

LogState& State() {
  static LogState s;
  return s;
}

void Write(LogLevel level, const std::string& message) {
  LogState& s = State();
  if (s.toStderr)
    std::fprintf(stderr, "[%s] %s\n", level == LogLevel::Info ? "info" : "error", message.c_str());
  // A copy: a sink may remove itself.
  auto sinks = s.sinks;
  for (auto& [id, sink] : sinks) sink(level, message);
}

}  // namespace

void Log::Info(const std::string& message) {
  Write(LogLevel::Info, message);
}
void Log::Error(const std::string& message) {
  Write(LogLevel::Error, message);
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  s.sinks[++s.nextId] = std::move(sink);
  return s.nextId;
}

void Log::RemoveSink(int id) {
  State().sinks.erase(id);
}
void Log::SetStderrEnabled(bool enabled) {
  State().toStderr = enabled;
}

}  // namespace host
