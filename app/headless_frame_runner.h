#pragma once
// Frames on the headless backend's virtual clock: each one is a fixed dt of real time
// (1/60 s unless set).

#include "app/frame_runner.h"
#include "host/headless/headless_backend.h"

namespace app {

class HeadlessFrameRunner : public FrameRunner {
 public:
  explicit HeadlessFrameRunner(host::HeadlessBackend& backend) : backend_(backend) {}
  void RunFrames(int64_t count) override;
  bool RunFor(double seconds, int64_t maxFrames) override;
  void SetFrameTime(double seconds) override { backend_.SetFrameDt(seconds); }
  bool Stopped() const override;

 private:
  host::HeadlessBackend& backend_;
};

}  // namespace app
