#include "services/analytics_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "host/log.h"

namespace {

std::string UtcNow() {
  char buf[32];
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

// A file that does not end in a newline holds a line cut short.
bool EndsTorn(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || st.st_size == 0) return false;
  char last = '\n';
  return pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n';
}

}  // namespace

std::string AnalyticsFile::path() const {
  return (std::filesystem::path(folder) / kFileName).string();
}

bool AnalyticsFile::Open() {
  if (fd_ >= 0) return true;
  if (failed_) return false;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Read too: the last byte tells whether a crash cut the last line short.
  fd_ = open(path().c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    failed_ = true;
    host::Log::Error("Analytics: cannot open " + path() + " (" + std::strerror(errno) +
                     "); events are not written");
    return false;
  }
  startWithNewline_ = EndsTorn(fd_);
  return true;
}

void AnalyticsFile::RecordEvent(const AnalyticsEvent& event) {
  if (!Open()) return;
  nlohmann::ordered_json line = {{"time", UtcNow()}};
  line.update(EventJson(event));
  std::string text = (startWithNewline_ ? "\n" : "") + line.dump() + "\n";
  startWithNewline_ = false;
  // One write: with O_APPEND the whole line lands at the end in one piece.
  const ssize_t written = write(fd_, text.data(), text.size());
  if (written == static_cast<ssize_t>(text.size())) return;
  host::Log::Error("Analytics: writing " + path() + " failed (" +
                   (written < 0 ? std::strerror(errno) : "short write") +
                   "); events are not written");
  Close();
  failed_ = true;
}

void AnalyticsFile::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}
