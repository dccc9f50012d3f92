#pragma once
// The preference store: int and string values by key, one JSON file in the store folder.
// Saves are atomic (temporary file, flush, rename), so a crash never leaves a half-written
// store. A damaged or unreadable store is moved aside (renamed with ".damaged-<time>") with
// an error log line, and the store starts empty.

#include <string>

#include <nlohmann/json.hpp>

namespace host {

class Preferences {
 public:
  static int GetInt(const std::string& key, int fallback = 0);
  static void SetInt(const std::string& key, int value);
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static bool Save();              // false (with an error log line) when the write failed
  static std::string SavedJson();  // the store as last saved, as text
  // The same, as the store keeps it: no text to parse again (for the driver's state line).
  static const nlohmann::json& Saved();
};

}  // namespace host
