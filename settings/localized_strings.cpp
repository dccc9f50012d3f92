#include "settings/localized_strings.h"

#include "host/engine.h"
#include "settings/data_manager.h"
#include "settings/localization_manager.h"
#include "settings/localized_text.h"
#include "settings/number_format.h"

std::string LocalizedString(const std::string& key) {
  return LocalizationManager::instance()->GetLocalizedValue(key);
}

std::string LocalizedFormat(const std::string& key, std::initializer_list<std::string> args) {
  const std::string pattern = LocalizedString(key);
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string::npos;
    const std::string index =
        close == std::string::npos ? "" : pattern.substr(i + 1, close - i - 1);
    if (index.size() == 1 && index[0] >= '0' && index[0] <= '9' &&
        static_cast<size_t>(index[0] - '0') < args.size()) {
      out += *(args.begin() + (index[0] - '0'));
      i = close;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

std::string LocalizedNumber(long long value) {
  // Without a game (a tool, a plain test) there is no language in use: English.
  return GroupDigits(value, host::Engine::HasCurrent() ? DataManager::instance()->Locale : "en");
}

void SetLocalizedKey(host::TextLabel* label, const std::string& key) {
  if (!label) return;
  auto* bound = label->node()->GetComponent<LocalizedText>();
  if (!bound) bound = label->node()->AddComponent<LocalizedText>();
  bound->key = key;
  bound->text = label;
  bound->UpdateLocale();
}
