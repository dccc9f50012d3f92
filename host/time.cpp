#include "host/time.h"

#include <algorithm>

#include "host/engine.h"
#include "host/engine_impl.h"

namespace host {

namespace {
FrameClock& Clock() {
  return Engine::Current().impl().clock;
}
}  // namespace

float Time::deltaTime() {
  return Clock().deltaTime;
}
float Time::unscaledDeltaTime() {
  return Clock().unscaledDeltaTime;
}
float Time::timeScale() {
  return Clock().timeScale;
}
void Time::SetTimeScale(float scale) {
  Clock().timeScale = std::max(0.f, scale);
}
double Time::time() {
  return Clock().time;
}
double Time::unscaledTime() {
  return Clock().unscaledTime;
}
double Time::realtimeSinceStartup() {
  return Clock().realTime;
}
unsigned long long Time::frameCount() {
  return Clock().frame;
}
void Time::SetTargetFrameRate(int fps) {
  Clock().targetFrameRate = fps;
}
int Time::targetFrameRate() {
  return Clock().targetFrameRate;
}

}  // namespace host
