#include "scoring/statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// Scores may be negative (a won game's points can sum below zero); counts may not.
bool ReadInt(const Json& object, const char* key, int& field, bool signedValue = false) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_number_integer()) return false;
  const auto value = it->get<long long>();
  const long long low = signedValue ? std::numeric_limits<int>::min() : 0;
  if (value < low || value > std::numeric_limits<int>::max()) return false;
  field = Statistics::Add(0, value);
  return true;
}

bool ReadFloat(const Json& object, const char* key, float& field) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_number()) return false;
  const double value = it->get<double>();
  if (!std::isfinite(value) || value < 0 || value > std::numeric_limits<float>::max()) return false;
  field = static_cast<float>(std::min<double>(value, Statistics::kMaxSeconds));
  return true;
}

// A best's deal: absent, or a 32-bit deal number; anything else is left out.
std::optional<std::uint32_t> ReadDeal(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return std::nullopt;
  const auto value = it->get<long long>();
  if (value < 0 || value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

void WriteDeal(Json& object, const char* key, const std::optional<std::uint32_t>& deal) {
  if (deal) object[key] = *deal;
}

}  // namespace

int Statistics::Add(int field, long long amount) {
  return static_cast<int>(std::clamp<long long>(field + amount, -kMaxCount, kMaxCount));
}

float Statistics::AddSeconds(float field, float seconds) {
  return std::clamp(field + seconds, 0.0f, kMaxSeconds);
}

std::string Statistics::ToJson() const {
  Json j = Json::object();
  j["winCount"] = winCount;
  j["loseCount"] = loseCount;
  j["totalPlayTime"] = totalPlayTime;
  j["bestTime"] = bestTime;
  j["bestScore"] = bestScore;
  j["totalScore"] = totalScore;
  j["bestMove"] = bestMove;
  j["totalMove"] = totalMove;
  j["bestStreak"] = bestStreak;
  j["currStreak"] = currStreak;
  WriteDeal(j, "bestTimeDeal", bestTimeDeal);
  WriteDeal(j, "bestScoreDeal", bestScoreDeal);
  WriteDeal(j, "bestMoveDeal", bestMoveDeal);
  return j.dump();
}

std::optional<Statistics> Statistics::FromJson(const std::string& text) {
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  Statistics s;
  const bool ok =
      ReadInt(j, "winCount", s.winCount) && ReadInt(j, "loseCount", s.loseCount) &&
      ReadFloat(j, "totalPlayTime", s.totalPlayTime) && ReadFloat(j, "bestTime", s.bestTime) &&
      ReadInt(j, "bestScore", s.bestScore, true) && ReadInt(j, "totalScore", s.totalScore, true) &&
      ReadInt(j, "bestMove", s.bestMove) && ReadInt(j, "totalMove", s.totalMove) &&
      ReadInt(j, "bestStreak", s.bestStreak) && ReadInt(j, "currStreak", s.currStreak);
  if (!ok) return std::nullopt;
  s.bestTimeDeal = ReadDeal(j, "bestTimeDeal");
  s.bestScoreDeal = ReadDeal(j, "bestScoreDeal");
  s.bestMoveDeal = ReadDeal(j, "bestMoveDeal");
  return s;
}
