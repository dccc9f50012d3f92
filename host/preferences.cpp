#include "host/preferences.h"

#include "host/engine.h"
#include "host/engine_impl.h"

namespace host {

namespace {
PrefsStore& Store() {
  return Engine::Current().impl().Prefs();
}
}  // namespace

int Preferences::GetInt(const std::string& key, int fallback) {
  return Store().GetInt(key, fallback);
}
void Preferences::SetInt(const std::string& key, int value) {
  Store().SetInt(key, value);
}
std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
  return Store().GetString(key, fallback);
}
void Preferences::SetString(const std::string& key, const std::string& value) {
  Store().SetString(key, value);
}
bool Preferences::HasKey(const std::string& key) {
  return Store().HasKey(key);
}
void Preferences::DeleteKey(const std::string& key) {
  Store().DeleteKey(key);
}
bool Preferences::Save() {
  return Store().Save();
}
std::string Preferences::SavedJson() {
  return Store().SavedJson();
}
const nlohmann::json& Preferences::Saved() {
  return Store().saved();
}

}  // namespace host
