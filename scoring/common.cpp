#include "scoring/common.h"

#include <cmath>
#include <cstdio>
#include <limits>

std::string Common::GetTimeInfo(float elapsed) {
  // Truncated toward zero; a time beyond any int (or not a number) reads as zero rather than
  // overflowing.
  long long s = 0;
  if (std::isfinite(elapsed) && std::fabs(elapsed) < static_cast<float>(std::numeric_limits<int>::max()))
    s = static_cast<long long>(elapsed);
  const long long hours = ((s / 3600) % 60) % 24;
  const long long minutes = (s / 60) % 60;
  const long long seconds = s % 60;
  char text[64];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, seconds);
  return text;
}

std::string Common::FormatThousands(long long value) {
  if (value == 0) return "";
  const bool negative = value < 0;
  // Through unsigned so that the lowest value has a magnitude too.
  unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  std::string digits = std::to_string(magnitude);
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}
