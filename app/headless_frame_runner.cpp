#include "app/headless_frame_runner.h"

#include "host/device.h"
#include "host/time.h"

namespace app {

namespace {

// Sums of frame times are off by a few ulps (60 × 1/60 ≠ 1 exactly): a wait that is that
// close to its end has ended, or it would run one frame too many.
constexpr double kClockSlack = 1e-9;

}  // namespace

void HeadlessFrameRunner::RunFrames(int64_t count) {
  for (int64_t i = 0; i < count && !Stopped(); ++i) backend_.Step();
}

bool HeadlessFrameRunner::RunFor(double seconds, int64_t maxFrames) {
  if (seconds / backend_.frameDt() > static_cast<double>(maxFrames)) return false;
  const double end = host::Time::realtimeSinceStartup() + seconds;
  for (int64_t frames = 0; host::Time::realtimeSinceStartup() < end - kClockSlack && !Stopped();
       ++frames) {
    if (frames == maxFrames) return false;
    backend_.Step();
  }
  return true;
}

bool HeadlessFrameRunner::Stopped() const {
  return host::Device::quitRequested();
}

}  // namespace app
