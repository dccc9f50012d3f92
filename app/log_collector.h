#pragma once
// Gathers the engine's log lines for the driver's `state` line. Standard error keeps
// getting them as well.

#include <string>
#include <vector>

namespace app {

class LogCollector {
 public:
  LogCollector();
  ~LogCollector();
  LogCollector(const LogCollector&) = delete;
  LogCollector& operator=(const LogCollector&) = delete;

  // The lines logged since the previous call.
  std::vector<std::string> Take();

 private:
  int sinkId_ = 0;
  std::vector<std::string> lines_;
};

}  // namespace app
