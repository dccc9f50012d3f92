#include "host/prefs_store.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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

void PrefsStore::Load() {
  const std::string path = FilePath(folder_);
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    if (ec) SetAside(path, "it cannot be reached (" + ec.message() + ")");
    return;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetAside(path, "it cannot be read");
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    SetAside(path, "it is damaged");
    return;
  }
  values_ = std::move(parsed);
  saved_ = values_.dump();
}

void PrefsStore::SetAside(const std::string& path, const std::string& why) {
  std::string error;
  const auto aside = SetFileAside(path, error);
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
  if (it == values_.end() || !it->is_number_integer()) return fallback;
  return it->get<int>();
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
  return saved_;
}

bool PrefsStore::Save() {
  if (readOnly_) {
    Log::Error("Preferences: not saved, the store in " + folder_ + " could not be set aside");
    return false;
  }
  const std::string text = values_.dump(2) + "\n";
  const size_t failAfter = failAfter_;
  failAfter_ = 0;
  std::string error;
  if (!WriteFileAtomically(FilePath(folder_), text, error,
                           {.durable = true, .failAfter = failAfter})) {
    Log::Error("Preferences: " + error);
    return false;
  }
  saved_ = values_.dump();
  return true;
}

}  // namespace host
