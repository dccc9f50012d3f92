#pragma once
// The engine's clocks. Kept in double so long sessions do not drift; the per-frame deltas
// are floats because that is what behaviours read.
//
// One frame lasts at most kMaxFrameDelta of game time, however long the machine stalled
// (swap, suspend, a slow disk): the real time is still counted, apart. The timed work of a
// frame (routine waits, delayed calls, tweens) runs in passes of about one normal frame
// each, so a long frame behaves like the short frames it stands for: what falls due early
// in it runs before what falls due late, and what a callback starts runs on from there.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace host {

struct FrameClock {
  // Waits and delayed calls compare against these clocks with this slack, so a wait of
  // exactly one frame's (float) delta falls due in the next frame, not the one after.
  static constexpr double kSlack = 1e-6;
  static constexpr double kMaxFrameDelta = 1.0 / 3;
  static constexpr double kPassLength = 1.0 / 60;
  static constexpr int kMaxPasses = 20;  // kMaxFrameDelta / kPassLength

  double time = 0;          // scaled
  double unscaledTime = 0;  // seconds of frames run, each frame clamped
  double realTime = 0;      // seconds of frames run as the backend measured them
  float deltaTime = 0;      // this frame's, at the time scale it began with
  float unscaledDeltaTime = 0;
  float realDeltaTime = 0;
  float timeScale = 1;
  uint64_t frame = 0;  // frames begun
  int targetFrameRate = -1;

  // The pass under way: its number (counted over all frames), its share of the frame, and
  // whether it is the frame's last.
  uint64_t pass = 0;
  float passDelta = 0;  // scaled
  float passUnscaledDelta = 0;
  bool lastPass = true;

  // Starts a frame and its first pass; returns how many passes the frame has.
  int BeginFrame(double realDt) {
    if (!(realDt > 0)) realDt = 0;
    const double dt = std::min(realDt, kMaxFrameDelta);
    ++frame;
    realDeltaTime = static_cast<float>(realDt);
    realTime += realDt;
    unscaledDeltaTime = static_cast<float>(dt);
    deltaTime = static_cast<float>(dt * timeScale);
    passes_ = std::clamp(static_cast<int>(std::lround(dt / kPassLength)), 1, kMaxPasses);
    passLength_ = dt / passes_;
    passIndex_ = 0;
    BeginPass();
    return passes_;
  }

  // Moves on to the frame's next pass.
  void NextPass() {
    ++passIndex_;
    BeginPass();
  }

 private:
  void BeginPass() {
    ++pass;
    lastPass = passIndex_ + 1 >= passes_;
    passUnscaledDelta = static_cast<float>(passLength_);
    passDelta = static_cast<float>(passLength_ * timeScale);  // a pause takes hold at once
    unscaledTime += passLength_;
    time += passLength_ * timeScale;
  }

  int passes_ = 1;
  int passIndex_ = 0;
  double passLength_ = 0;
};

}  // namespace host
