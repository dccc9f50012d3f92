#pragma once
// Frame time. Scaled values follow the time scale; unscaled and real values do not.

namespace host {

class Time {
 public:
  static float deltaTime();          // this frame's duration × time scale
  static float unscaledDeltaTime();  // this frame's real duration
  static float timeScale();
  static void SetTimeScale(float scale);
  static double time();                  // scaled seconds since the engine started
  static double unscaledTime();          // real seconds of frames run since the start
  static double realtimeSinceStartup();  // same clock as unscaledTime, read at call time
  static float fixedDeltaTime() { return 0.02f; }
  static unsigned long long frameCount();
  static void SetTargetFrameRate(int fps);
  static int targetFrameRate();
};

}  // namespace host
