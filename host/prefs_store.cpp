#include "host/prefs_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <utility>

#include "host/json_file.h"
#include "host/log.h"

namespace host {

namespace fs = std::filesystem;

namespace {

std::string FilePath(const std::string& folder) {
  return (fs::path(folder) / PrefsStore::kFileName).string();
}

}  // namespace

std::string PrefsStore::DefaultFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/')
    return (fs::path(xdg) / "upturn").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".local" / "share" / "upturn").string();
  return (fs::temp_directory_path() / "upturn").string();
}

PrefsStore::PrefsStore(std::string folder)
    : folder_(folder.empty() ? DefaultFolder() : std::move(folder)) {
  Load();
}

namespace {

// A store nests one level (a stored record is a string of JSON); far deeper text is no
// store of ours, and parsing or printing it would recurse that deep.
bool NestingWithin(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > limit) return false;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return true;
}

// Why the text is not a store: empty when it is exactly one JSON object.
std::string Damage(const std::string& text, nlohmann::json& parsed) {
  // The parser stops at a NUL byte as at the end of the text; JSON has none outside escapes.
  if (text.find('\0') != std::string::npos) return "it is damaged (a NUL byte)";
  if (!NestingWithin(text, PrefsStore::kMaxDepth))
    return "it is damaged (nested more than " + std::to_string(PrefsStore::kMaxDepth) + " deep)";
  parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return "it is damaged (not one JSON value)";
  if (!parsed.is_object()) return "it is damaged (not a JSON object)";
  return {};
}

}  // namespace

void PrefsStore::Load() {
  const std::string path = FilePath(folder_);
  // A kill in the middle of a save leaves its temporary file; the store beside it is whole.
  if (RemoveStaleTemporary(path))
    Log::Info("Preferences: removed " + path + kTempSuffix +
              ", left by a save that did not finish");
  // Without blocking: a FIFO put in the store's place must not hold the game at its start.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT)
      SetAside(path, std::string("it cannot be read (") + std::strerror(errno) + ")");
    return;
  }
  std::string text;
  const std::string why = ReadStore(fd, text);
  close(fd);
  if (!why.empty()) {
    SetAside(path, why);
    return;
  }
  nlohmann::json parsed;
  if (const std::string damage = Damage(text, parsed); !damage.empty()) {
    SetAside(path, damage);
    return;
  }
  values_ = std::move(parsed);
  saved_ = values_;
}

// Reads a regular file of at most kMaxBytes; anything else (a FIFO, a device such as
// /dev/zero behind a link, a folder) is no store. Returns why it cannot be used, or empty.
std::string PrefsStore::ReadStore(int fd, std::string& text) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return std::string("it cannot be read (") + std::strerror(errno) + ")";
  if (!S_ISREG(st.st_mode)) return "it is not a regular file";
  if (st.st_size > static_cast<off_t>(kMaxBytes)) return "it is larger than 4 MB";
  char buf[65536];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::string("it cannot be read (") + std::strerror(errno) + ")";
    if (n == 0) return {};
    text.append(buf, static_cast<size_t>(n));
    if (text.size() > kMaxBytes) return "it is larger than 4 MB";  // it grew meanwhile
  }
}

void PrefsStore::SetAside(const std::string& path, const std::string& why) {
  std::string error;
  const std::optional<std::string> aside = SetFileAside(path, error);
  if (!aside) {
    // It stays where it is; saving over it would lose it, so this store stays read-only.
    readOnly_ = true;
    Log::Error("Preferences: " + path + " is not used because " + why +
               "; it could not be moved aside (" + error + "), so changes will not be saved");
    return;
  }
  Log::Error("Preferences: " + path + " is not used because " + why + "; moved to " + *aside +
             " and starting from defaults");
}

int PrefsStore::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  // A whole number outside an int is refused, never cut down to one: 4294967297 is not 1.
  if (it == values_.end() || !it->is_number_integer()) return fallback;
  const auto value = it->get<long long>();
  if (it->is_number_unsigned() && it->get<unsigned long long>() > INT_MAX) return fallback;
  if (value < INT_MIN || value > INT_MAX) return fallback;
  return static_cast<int>(value);
}

void PrefsStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->is_string()) return fallback;
  return it->get<std::string>();
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
}

bool PrefsStore::HasKey(const std::string& key) const {
  return values_.contains(key);
}
void PrefsStore::DeleteKey(const std::string& key) {
  values_.erase(key);
}
std::string PrefsStore::SavedJson() const {
  return saved_.dump();
}

bool PrefsStore::Save() {
  if (readOnly_) {
    Log::Error("Preferences: not saved, the store in " + folder_ + " could not be set aside");
    return false;
  }
  std::string error;
  WriteOptions options;
  options.failAfter = std::exchange(failAfter_, 0);
  if (!WriteFileAtomically(FilePath(folder_), values_.dump(2) + "\n", error, options)) {
    Log::Error("Preferences: " + error);
    return false;
  }
  saved_ = values_;
  return true;
}

}  // namespace host
