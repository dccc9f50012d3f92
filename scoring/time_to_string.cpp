#include "scoring/time_to_string.h"

#include <cmath>
#include <cstdio>

std::string TimeToString::GetTimeStringMSFormat(float totalTime) {
  const float minutes = std::floor(totalTime / 60.0f);
  const float seconds = std::floor(totalTime - 60.0f * minutes);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(minutes),
                static_cast<int>(seconds));
  return text;
}
