#pragma once
// The storage behind Preferences: a JSON object file in one folder, saved atomically.
//
// Read and written as every store file is (host/json_file.h): only a regular file of at most
// kMaxBytes holding exactly one JSON object, nested at most kMaxDepth deep, is a store.
// Anything else in its place (damaged text, a FIFO, a link, a folder) is moved aside and the
// store starts empty; when it cannot be moved it is left alone and nothing is saved over it,
// with an error log line either way.

#include <cstddef>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace host {

class PrefsStore {
 public:
  static constexpr const char* kFileName = "prefs.json";
  static constexpr size_t kMaxBytes = 4 << 20;  // a real store is a few hundred bytes
  static constexpr int kMaxDepth = 64;
  explicit PrefsStore(std::string folder);  // loads; a damaged file is set aside

  int GetInt(const std::string& key, int fallback) const;
  void SetInt(const std::string& key, int value);
  std::string GetString(const std::string& key, const std::string& fallback) const;
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  bool Save();
  // The store as last saved (or loaded), kept as it is rather than as text.
  const nlohmann::json& saved() const { return saved_; }
  std::string SavedJson() const;
  const std::string& folder() const { return folder_; }

  // Test seam: the next save's write stops after this many bytes (at least 1), as a crash
  // would: the temporary file is left half-written and the store itself is not replaced.
  void FailNextSaveAfter(size_t bytes) { failAfter_ = bytes; }
  // False when an unreadable store could not be moved aside: saving would overwrite it.
  bool writable() const { return !readOnly_; }

  static std::string DefaultFolder();  // $XDG_DATA_HOME/upturn or ~/.local/share/upturn

 private:
  void Load();
  void SetAside(const std::string& path, const std::string& why);

  std::string folder_;
  nlohmann::json values_ = nlohmann::json::object();
  nlohmann::json saved_ = nlohmann::json::object();
  size_t failAfter_ = 0;
  bool readOnly_ = false;
};

}  // namespace host
