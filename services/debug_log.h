#pragma once
// The game's own debug log. A release run keeps it silent; debug mode (a services setting)
// sends its lines to the information log, where the driver's state line shows them too.

#include <string>

class DebugLog {
 public:
  static void SetEnabled(bool enabled);
  static bool enabled();
  static void Write(const std::string& line);
};
