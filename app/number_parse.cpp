#include "app/number_parse.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace app {

namespace {

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::optional<int64_t> ParseWhole(std::string_view text, int64_t minValue, int64_t maxValue) {
  if (!AllDigits(text)) return std::nullopt;
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < minValue || value > maxValue) return std::nullopt;
  return value;
}

std::optional<double> ParseDecimal(std::string_view text, double minValue, double maxValue) {
  auto dot = text.find('.');
  std::string_view whole = text.substr(0, dot);
  std::string_view fraction = dot == std::string_view::npos ? "" : text.substr(dot + 1);
  if (!AllDigits(whole) || (dot != std::string_view::npos && !AllDigits(fraction)))
    return std::nullopt;
  // The text is known to be plain digits with an optional fraction, so strtod reads exactly
  // it (from_chars for doubles is missing from some C++ libraries the game is built with).
  const std::string digits(text);
  char* end = nullptr;
  const double value = std::strtod(digits.c_str(), &end);
  if (end != digits.c_str() + digits.size() || !std::isfinite(value)) return std::nullopt;
  if (value < minValue || value > maxValue) return std::nullopt;
  return value;
}

}  // namespace app
