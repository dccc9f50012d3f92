/*
 * Runs the binary as a child process with pipes on its standard input and output. Send writes
 * commands, ReadLine cuts the output into lines by way of buffered_, and Ask joins the two by
 * adding a `state` and reading on to its answer. Kill, Stop and Finish get the exit through Reap,
 * which records it once, so that a process already waited for is not signalled again.
 */
#include "driver_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace driver_test {

DriverSession::DriverSession(const std::vector<std::string>& args) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> argv{UPTURN_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargs;
  // The pointers go into argv's own strings, so argv must be complete by now: a later insert could
  // move them.
  for (auto& a : argv) cargs.push_back(a.data());
  cargs.push_back(nullptr);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(quiet, 2);
    close(in[1]);
    close(out[0]);
    execv(cargs[0], cargs.data());
    // Reached only when execv fails; _exit keeps the forked copy from running on as a second test
    // process.
    _exit(127);
  }
  // With out[1] still open here, reading out_ would never come to an end after the child's exit.
  close(in[0]);
  close(out[1]);
  in_ = in[1];
  out_ = out[0];
  // A write to a process that has died must fail, not end the test with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
}

DriverSession::~DriverSession() {
  if (!reaped_) Kill();
  if (in_ >= 0) close(in_);
  if (out_ >= 0) close(out_);
}

void DriverSession::Send(const std::string& lines) {
  size_t done = 0;
  while (done < lines.size()) {
    const ssize_t n = write(in_, lines.data() + done, lines.size() - done);
    if (n <= 0) return;  // it has gone; what it printed is still read
    done += static_cast<size_t>(n);
  }
}

std::optional<std::string> DriverSession::ReadLine(Clock::time_point until) {
  for (;;) {
    if (const size_t end = buffered_.find('\n'); end != std::string::npos) {
      std::string line = buffered_.substr(0, end);
      buffered_.erase(0, end + 1);
      return line;
    }
    // The cast cuts 0.4 ms to 0; the added millisecond below makes poll sleep then instead of
    // spinning.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left < 0) return std::nullopt;
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left) + 1) <= 0) continue;
    char chunk[65536];
    const ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0) return std::nullopt;  // ended; a cut last line is no line
    buffered_.append(chunk, static_cast<size_t>(n));
  }
}

nlohmann::ordered_json DriverSession::Ask(const std::string& commands,
                                          std::chrono::seconds timeout) {
  Send(commands + (commands.empty() || commands.back() == '\n' ? "" : "\n") + "state\n");
  const auto until = Clock::now() + timeout;
  while (auto line = ReadLine(until)) {
    auto value = nlohmann::ordered_json::parse(*line);
    if (!value.contains("error")) return value;
    errors.push_back(value["error"]);
  }
  throw std::runtime_error("no state line came for: " + commands);
}

int DriverSession::Reap(bool wait) {
  // Without wait, waitpid gives 0 while the process runs, and reaped_ stays false.
  if (!reaped_ && waitpid(pid_, &status_, wait ? 0 : WNOHANG) == pid_) reaped_ = true;
  return status_;
}

bool DriverSession::Kill() {
  if (reaped_) return false;
  kill(pid_, SIGKILL);
  const int status = Reap(true);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

int DriverSession::Stop(int signal) {
  if (!reaped_) kill(pid_, signal);
  return Finish();
}

int DriverSession::Finish() {
  if (in_ >= 0) close(in_);
  // Marks the input closed, so that the destructor does not close the same number again.
  in_ = -1;
  // Read on to the end, so that a process with much left to print is never stuck on a full
  // pipe; what it printed stays for ReadLine.
  char chunk[65536];
  for (ssize_t n; (n = read(out_, chunk, sizeof chunk)) > 0;)
    buffered_.append(chunk, static_cast<size_t>(n));
  const int status = Reap(true);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace driver_test
