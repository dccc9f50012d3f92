#pragma once
// Frame time. Scaled values follow the time scale; unscaled and real values do not. A frame
// counts at most 1/3 s of game time (scaled and unscaled), however long it really took; the
// real clock counts what the backend measured, for what must follow the wall clock.

namespace host {

class Time {
 public:
  static float deltaTime();          // this frame's duration × time scale
  static float unscaledDeltaTime();  // this frame's duration, clamped
  static float timeScale();
  static void SetTimeScale(float scale);
  static double time();                  // scaled seconds since the engine started
  static double unscaledTime();          // seconds of (clamped) frames run since the start
  static double realtimeSinceStartup();  // real seconds of frames run, not clamped
  static float fixedDeltaTime() { return 0.02f; }
  static unsigned long long frameCount();
  static void SetTargetFrameRate(int fps);
  static int targetFrameRate();
};

}  // namespace host
