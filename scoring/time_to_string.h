#pragma once
#include <string>

class TimeToString {
 public:
  // Minutes and seconds, each at least two digits: 65 reads "01:05".
  static std::string GetTimeStringMSFormat(float totalTime);
};
