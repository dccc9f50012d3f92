#pragma once
// A fire-and-forget delayed action on scaled time, run as the scene animator's wait
// routine. It keeps no handle, so a started timer cannot be cancelled.

#include <functional>

class Timer {
 public:
  Timer(float time, std::function<void()> finishAction);
};
