#include "services/debug_log.h"

#include "host/log.h"

namespace {

bool& Enabled() {
  static bool on = false;
  return on;
}

}  // namespace

void DebugLog::SetEnabled(bool enabled) {
  Enabled() = enabled;
}

bool DebugLog::enabled() {
  return Enabled();
}

void DebugLog::Write(const std::string& line) {
  if (Enabled()) host::Log::Info(line);
}
