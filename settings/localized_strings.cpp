#include "settings/localized_strings.h"

#include <map>

std::string LocalizedString(const std::string& key) {
  static const std::map<std::string, std::string> kEnglish = {
      {"lo_onecard", "One card"},
      {"lo_threecard", "Three cards"},
      {"lo_resetconfirm", "Reset the statistics?"},
      {"lo_resetgame", "Start a new game with the new draw mode?"},
  };
  auto it = kEnglish.find(key);
  return it == kEnglish.end() ? key : it->second;
}
