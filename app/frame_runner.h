#pragma once
// How driver commands move time. The headless driver steps the engine on a virtual clock;
// the window runs real frames, so one script serves both.

#include <cstdint>

namespace app {

class FrameRunner {
 public:
  virtual ~FrameRunner() = default;
  virtual void RunFrames(int64_t count) = 0;
  // Runs frames until at least this many seconds of real time have passed. False when that
  // would take more than maxFrames frames: then it runs none, or stops after maxFrames when
  // the clock stops short (a frame time below the clock's last place).
  virtual bool RunFor(double seconds, int64_t maxFrames) = 0;
  // The real duration of one frame. A runner on real frames may ignore it.
  virtual void SetFrameTime(double seconds) = 0;
  // True once no more frames will run (the window closed, the game quit).
  virtual bool Stopped() const = 0;
};

}  // namespace app
