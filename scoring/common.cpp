#include "scoring/common.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "settings/localized_strings.h"

std::string Common::GetTimeInfo(float elapsed) {
  // Truncated toward zero; a time beyond any int (or not a number) reads as zero rather than
  // overflowing.
  long long s = 0;
  if (std::isfinite(elapsed) &&
      std::fabs(elapsed) < static_cast<float>(std::numeric_limits<int>::max()))
    s = static_cast<long long>(elapsed);
  const long long hours = ((s / 3600) % 60) % 24;
  const long long minutes = (s / 60) % 60;
  const long long seconds = s % 60;
  char text[64];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, seconds);
  return text;
}

std::string Common::FormatThousands(long long value) {
  return value == 0 ? "" : LocalizedNumber(value);
}
