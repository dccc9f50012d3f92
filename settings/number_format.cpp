#include "settings/number_format.h"

#include <array>
#include <utility>

namespace {

// U+202F NARROW NO-BREAK SPACE and U+00A0 NO-BREAK SPACE: a grouped number never breaks
// across lines.
constexpr std::string_view kNarrowNoBreakSpace = "\u202F";
constexpr std::string_view kNoBreakSpace = "\u00A0";

constexpr std::array<std::pair<std::string_view, NumberConventions>, 11> kConventions = {{
    {"en", {",", 1}},
    {"fr", {kNarrowNoBreakSpace, 1}},
    {"de", {".", 1}},
    {"es", {".", 2}},
    {"tr", {".", 1}},
    {"id", {".", 1}},
    {"it", {".", 1}},
    {"jp", {",", 1}},
    {"kr", {",", 1}},
    {"pt", {".", 1}},
    {"ru", {kNoBreakSpace, 1}},
}};

}  // namespace

NumberConventions NumberConventionsOf(std::string_view languageCode) {
  for (const auto& [code, conventions] : kConventions)
    if (code == languageCode) return conventions;
  return kConventions[0].second;
}

std::string GroupDigits(long long value, std::string_view languageCode) {
  const NumberConventions conventions = NumberConventionsOf(languageCode);
  const bool negative = value < 0;
  // Through unsigned so that the lowest value has a magnitude too.
  const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                                : static_cast<unsigned long long>(value);
  const std::string digits = std::to_string(magnitude);
  const size_t n = digits.size();
  const bool grouped = n >= 3 + static_cast<size_t>(conventions.minimumGroupingDigits);
  std::string out = negative ? "-" : "";
  for (size_t i = 0; i < n; ++i) {
    if (grouped && i > 0 && (n - i) % 3 == 0) out += conventions.groupSeparator;
    out += digits[i];
  }
  return out;
}
