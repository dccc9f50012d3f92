#include "app/log_collector.h"

#include <utility>

#include "host/log.h"

namespace app {

LogCollector::LogCollector() {
  sinkId_ = host::Log::AddSink(
      [this](host::LogLevel, const std::string& message) { lines_.push_back(message); });
}

LogCollector::~LogCollector() {
  host::Log::RemoveSink(sinkId_);
}

std::vector<std::string> LogCollector::Take() {
  return std::exchange(lines_, {});
}

}  // namespace app
