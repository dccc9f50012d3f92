/*
 * Keeps preferences in memory as a JSON object and writes them to one file on request. The
 * constructor loads the file into values_, which the getters and setters work on, while saved_
 * mirrors what was last loaded or written. Changes reach the disk only through Save. A file that
 * is unusable and cannot be moved aside turns the store read-only, though values can still be
 * changed in memory.
 */
#include "host/prefs_store.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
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
  // A relative XDG_DATA_HOME is ignored, as is an empty one; the temporary folder is the last
  // resort when HOME is not usable either.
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

void PrefsStore::Load() {
  const std::string path = FilePath(folder_);
  // A kill in the middle of a save leaves its temporary file; the store beside it is whole.
  if (const int removed = RemoveStaleTemporaries(path))
    Log::Info("Preferences: removed " + std::to_string(removed) + " temporary file(s) of " + path +
              ", left by saves that did not finish");
  JsonFileRead read = ReadJsonFile(path, {kMaxBytes, kMaxDepth});
  if (read.status == JsonFileRead::Status::Unusable) {
    SetAside(path, read.why);
    return;
  }
  // A missing file is the normal first start: both objects stay empty and nothing is logged.
  if (read.status == JsonFileRead::Status::Missing) return;
  values_ = std::move(read.value);
  saved_ = values_;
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
  // Checked apart from the signed range because a huge unsigned number wraps when read as long
  // long: 18446744073709551615 would become -1 and pass the test below.
  if (it->is_number_unsigned() && it->get<unsigned long long>() > INT_MAX) return fallback;
  if (value < INT_MIN || value > INT_MAX) return fallback;
  return static_cast<int>(value);
}

void PrefsStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  // A value of another type counts as absent, so a stored number gives the fallback and is not
  // converted.
  if (it == values_.end() || !it->is_string()) return fallback;
  return it->get<std::string>();
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
}

// True for a value of any type, so GetInt or GetString may still return its fallback for a key
// that exists.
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
  // Taking the limit resets it to 0, so it affects one save only, whether or not that save
  // succeeds.
  options.failAfter = std::exchange(failAfter_, 0);
  if (!WriteFileAtomically(FilePath(folder_), values_.dump(2) + "\n", error, options)) {
    Log::Error("Preferences: " + error);
    return false;
  }
  // Updated only after the write succeeded; after a failure saved_ still shows the earlier
  // content, while values_ keeps the changes for another try.
  saved_ = values_;
  return true;
}

}  // namespace host
