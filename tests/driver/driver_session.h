#pragma once
// The real `upturn --headless` on pipes, driven a few commands at a time, as a player or a
// crash would meet it: a test sends lines, reads the state lines as they come, and may kill
// the process at any moment. Its input stays open until Finish, so the driver waits for more
// instead of ending (and saving) on its own.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace driver_test {

class DriverSession {
 public:
  using Clock = std::chrono::steady_clock;

  explicit DriverSession(const std::vector<std::string>& args);
  ~DriverSession();
  DriverSession(const DriverSession&) = delete;
  DriverSession& operator=(const DriverSession&) = delete;

  void Send(const std::string& lines);
  // The next whole line of standard output, or nothing when the process ended or `until`
  // passed first.
  std::optional<std::string> ReadLine(Clock::time_point until);
  // Sends the commands and a `state`, and returns that state line; error lines on the way
  // are kept in errors. Throws when no state line comes within the timeout.
  nlohmann::ordered_json Ask(const std::string& commands,
                             std::chrono::seconds timeout = std::chrono::seconds(120));
  // SIGKILL, as a crash or the system would: no save at exit gets a chance. True when the
  // signal ended it (not an exit of its own before).
  bool Kill();
  // Sends the signal and waits for the exit; the exit status, -1 when it did not exit.
  int Stop(int signal);
  // Closes the input and waits for the exit; the exit status, -1 when it did not exit.
  int Finish();

  std::vector<std::string> errors;

 private:
  int Reap(bool wait);

  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string buffered_;
  int status_ = 0;
  bool reaped_ = false;
};

}  // namespace driver_test
