#pragma once
// The texts of the current language: a table from key to text, loaded from the locale file
// of the language and replaced by every load. One manager for the whole run.

#include <map>
#include <optional>
#include <string>

#include "host/behaviour.h"

class LocalizationManager : public host::Behaviour {
 public:
  // Found in the scene, or created on a node of its own that survives scene loads.
  static LocalizationManager* instance();

  // Absent until the first load.
  std::optional<std::map<std::string, std::string>> localizedText;
  bool isReady = false;

  // Loads the text resource of that name ("locale_" + a language code) into a new table.
  // A file that is missing or is no locale file is logged, and the English one is loaded
  // in its place.
  void LoadLocalizedText(const std::string& fileName);
  // The text for the key, each "#" a line break; empty for a key the table lacks and
  // before the first load, never the key itself.
  std::string GetLocalizedValue(const std::string& key) const;
  void Ready() {}

  static constexpr const char* kFilePrefix = "locale_";
  static constexpr const char* kFallbackFile = "locale_en";

  // The table of the file, or nothing (and a log line) when it cannot be used.
  static std::optional<std::map<std::string, std::string>> ReadTable(const std::string& fileName);

 protected:
  void Awake() override;
};
