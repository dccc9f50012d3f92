#pragma once
// Texts of numbers and durations shared by the statistics and result screens.

#include <string>

class Common {
 public:
  // "{0:D2}:{1:D2}:{2:D2}": hours (wrapping at a day), minutes and seconds of a duration.
  static std::string GetTimeInfo(float elapsed);
  // "{0:#,#}": the integer with the thousands separators of the language in use, a leading
  // minus for negative values, and the empty text for 0.
  static std::string FormatThousands(long long value);
};
