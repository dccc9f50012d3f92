#pragma once
// Null-safe invocation of actions, and parsing of enumeration names.

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <string_view>

#include "board/enums.h"

// An action handed to the animation queue, carrying the name of the operation it runs.
struct QueuedAction {
  std::string name;
  std::function<void()> run;
};

class ActionsManager {
 public:
  template <class... Args>
  static void RunAction(const std::function<void(Args...)>& action, Args... args) {
    if (action) action(args...);
  }

  // The member of T named value, or defaultValue when value is empty or names no member.
  template <class T>
  static T ToEnum(const std::string& value, T defaultValue, bool ignoreCase) {
    if (value.empty()) return defaultValue;
    const auto& names = EnumNames<T>::names;
    for (size_t i = 0; i < names.size(); ++i)
      if (SameName(names[i], value, ignoreCase))
        return static_cast<T>(EnumNames<T>::first + static_cast<int>(i));
    return defaultValue;
  }

 private:
  static bool SameName(std::string_view a, std::string_view b, bool ignoreCase) {
    if (!ignoreCase) return a == b;
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) ==
                    std::tolower(static_cast<unsigned char>(y));
           });
  }
};
