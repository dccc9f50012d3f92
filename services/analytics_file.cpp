#include "services/analytics_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

void AnalyticsFile::Fail(const std::string& what) {
  Close();
  failed_ = true;
  host::Log::Error("Analytics: " + what + "; events are not written");
}

bool AnalyticsFile::Open() {
  if (fd_ >= 0) return true;
  if (failed_) return false;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Read too: the last byte tells whether a crash cut the last line short.
  fd_ =
      open(path().c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    Fail("cannot open " + path() + " (" +
         (errno == ELOOP ? std::string("it is a link, not a file") : std::strerror(errno)) + ")");
    return false;
  }
  struct stat st {};
  if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    Fail(path() + " is not a regular file");
    return false;
  }
  size_ = static_cast<long>(st.st_size);
  startWithNewline_ = EndsTorn(fd_);
  return true;
}

// The full file becomes the one earlier file; the next line starts a new one.
bool AnalyticsFile::Rotate() {
  Close();
  const std::string older = path() + ".1";
  if (std::rename(path().c_str(), older.c_str()) != 0) {
    Fail("cannot move " + path() + " to " + older + " (" + std::strerror(errno) + ")");
    return false;
  }
  return Open();
}

void AnalyticsFile::RecordEvent(const AnalyticsEvent& event) {
  if (!Open()) return;
  nlohmann::ordered_json line = {{"time", UtcNow()}};
  line.update(EventJson(event));
  std::string text = line.dump() + "\n";
  if (size_ > 0 && size_ + static_cast<long>(text.size()) > kMaxBytes && !Rotate()) return;
  if (startWithNewline_) text.insert(0, "\n");
  startWithNewline_ = false;
  // One write: with O_APPEND the whole line lands at the end in one piece.
  const ssize_t written = write(fd_, text.data(), text.size());
  if (written == static_cast<ssize_t>(text.size())) {
    size_ += static_cast<long>(written);
    return;
  }
  Fail("writing " + path() + " failed (" +
       (written < 0 ? std::strerror(errno) : std::string("short write")) + ")");
}

void AnalyticsFile::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}
