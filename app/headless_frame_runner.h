#pragma once
// Frames on a virtual clock: each one is a fixed dt of real time (1/60 s unless set).

#include "app/frame_runner.h"
#include "host/engine.h"

namespace app {

class HeadlessFrameRunner : public FrameRunner {
 public:
  static constexpr double kDefaultFrameTime = 1.0 / 60;

  explicit HeadlessFrameRunner(host::Engine& engine) : engine_(engine) {}
  void RunFrames(int64_t count) override;
  void RunFor(double seconds) override;
  void SetFrameTime(double seconds) override { frameTime_ = seconds; }
  bool Stopped() const override;
  double frameTime() const { return frameTime_; }

 private:
  host::Engine& engine_;
  double frameTime_ = kDefaultFrameTime;
};

}  // namespace app
