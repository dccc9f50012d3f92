#include "host/json_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>

namespace host {

namespace fs = std::filesystem;

namespace {

std::string StampNow() {
  char buf[32];
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Every temporary file of `path` is named so: "<path>.tmp-<process>-<random>".
std::string TemporaryStem(const std::string& path) {
  return path + ".tmp";
}

// Created new, never opened through a link or over anything already there, under a name of
// this process and a random part, so that no other writer (another instance, a kill's
// leftover, something planted) shares it.
int CreateTemporary(const std::string& path, std::string& temp) {
  static std::mt19937 names{std::random_device{}()};
  int fd = -1;
  for (int tries = 0; fd < 0 && tries < 8; ++tries) {
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, "-%ld-%08x", static_cast<long>(getpid()),
                  static_cast<unsigned>(names()));
    temp = TemporaryStem(path) + suffix;
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  return fd;
}

std::string SizeText(size_t bytes) {
  if (bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + " bytes";
}

JsonFileRead Unusable(std::string why) {
  JsonFileRead r;
  r.status = JsonFileRead::Status::Unusable;
  r.why = std::move(why);
  return r;
}

// Reads at most `cap` + 1 bytes, so that a file larger than the cap is told apart.
bool ReadUpTo(int fd, size_t cap, std::string& text) {
  char buf[65536];
  while (text.size() <= cap) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

JsonFileRead ReadRegularFile(const std::string& path, size_t maxBytes, std::string& bytes) {
  bytes.clear();
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};
    return Unusable(std::string("it cannot be reached (") + std::strerror(errno) + ")");
  }
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused just below.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0)
    return Unusable(S_ISLNK(st.st_mode)
                        ? "it is a link, not a file"
                        : std::string("it cannot be read (") + std::strerror(errno) + ")");
  const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  const bool read = regular && ReadUpTo(fd, maxBytes, bytes);
  close(fd);
  if (!regular) return Unusable("it is not a regular file");
  if (!read) return Unusable("it cannot be read");
  if (bytes.size() > maxBytes) return Unusable("it is larger than " + SizeText(maxBytes));
  JsonFileRead r;
  r.status = JsonFileRead::Status::Loaded;
  return r;
}

JsonFileRead ReadJsonFile(const std::string& path, const JsonFileLimits& limits) {
  std::string text;
  JsonFileRead file = ReadRegularFile(path, limits.maxBytes, text);
  if (file.status != JsonFileRead::Status::Loaded) return file;
  // The parser stops at a NUL byte as at the end of the text; JSON has none outside escapes.
  if (text.find('\0') != std::string::npos) return Unusable("it is damaged (a NUL byte)");
  // Values nested too deep are dropped as they are read, so no deep tree is ever built.
  bool tooDeep = false;
  const int maxDepth = limits.maxDepth;
  nlohmann::json parsed = nlohmann::json::parse(
      text,
      [&tooDeep, maxDepth](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > maxDepth) tooDeep = true;
        return depth <= maxDepth;
      },
      false);
  if (tooDeep)
    return Unusable("it is damaged (nested deeper than " + std::to_string(maxDepth) + ")");
  if (parsed.is_discarded() || !parsed.is_object())
    return Unusable("it is damaged (not exactly one JSON object)");
  JsonFileRead r;
  r.status = JsonFileRead::Status::Loaded;
  r.value = std::move(parsed);
  return r;
}

bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error,
                         WriteOptions options) {
  const std::string folder = fs::path(path).parent_path().string();
  std::error_code ec;
  if (!folder.empty()) fs::create_directories(folder, ec);
  std::string temp;
  const int fd = CreateTemporary(path, temp);
  if (fd < 0) {
    error = "cannot write " + temp + ": " + std::strerror(errno);
    return false;
  }
  size_t size = text.size();
  const bool interrupted = options.failAfter > 0 && options.failAfter < size;
  if (interrupted) size = options.failAfter;
  bool ok = WriteAll(fd, text.data(), size) && (!options.durable || fsync(fd) == 0);
  ok = close(fd) == 0 && ok;
  if (interrupted) {
    error = "save interrupted after " + std::to_string(size) + " bytes";
    return false;  // as a kill would: the temporary file stays, the file is untouched
  }
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot save " + path + ": " + std::strerror(errno);
    unlink(temp.c_str());
    return false;
  }
  if (options.durable && !folder.empty()) SyncFolder(folder);
  return true;
}

std::optional<std::string> SetFileAside(const std::string& path, std::string& error) {
  // A name no earlier set-aside file uses: rename would replace that one without a word.
  const std::string stem = path + ".damaged-" + StampNow();
  std::string aside = stem;
  std::error_code ec;
  // By the name alone: a link set aside earlier may point nowhere.
  for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n)
    aside = stem + "-" + std::to_string(n);
  fs::rename(path, aside, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  return aside;
}

int RemoveStaleTemporaries(const std::string& path) {
  const fs::path file(path);
  const std::string stem = file.filename().string() + ".tmp";
  std::error_code ec;
  int removed = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name != stem && !name.starts_with(stem + "-")) continue;
    // A link goes as a link (what it points to is not touched); a folder is left, as every
    // new temporary file has a name of its own.
    std::error_code kind;
    if (entry.symlink_status(kind).type() == fs::file_type::directory) continue;
    if (unlink(entry.path().c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace host
