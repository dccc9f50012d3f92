#pragma once
// The engine's clocks. Kept in double so long sessions do not drift; the per-frame deltas
// are floats because that is what behaviours read.

#include <cstdint>

namespace host {

struct FrameClock {
  // Waits and delayed calls compare against these clocks with this slack, so a wait of
  // exactly one frame's (float) delta falls due in the next frame, not the one after.
  static constexpr double kSlack = 1e-6;

  double time = 0;          // scaled
  double unscaledTime = 0;  // real seconds of frames run
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  uint64_t frame = 0;  // frames begun
  int targetFrameRate = -1;

  void Advance(double realDt) {
    if (!(realDt > 0)) realDt = 0;
    ++frame;
    unscaledDeltaTime = static_cast<float>(realDt);
    deltaTime = static_cast<float>(realDt * timeScale);
    unscaledTime += realDt;
    time += realDt * timeScale;
  }
};

}  // namespace host
