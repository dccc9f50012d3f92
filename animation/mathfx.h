#pragma once
// Interpolation and easing on 32-bit floats. The easing functions share one signature so
// that the tween animator can pick one per routine.

#include "host/math.h"

class Mathfx {
 public:
  static constexpr float PI = 3.1415927f;

  static float Hermite(float start, float end, float value);
  static float Sinerp(float start, float end, float value);
  static float Coserp(float start, float end, float value);
  static float Berp(float start, float end, float value);
  static float Lerp(float start, float end, float value);  // not clamped
  // Angles in degrees, the short way around; the result is not wrapped into [0, 360).
  static float Clerp(float start, float end, float value);

  static float SmoothStep(float x, float min, float max);
  static float Bounce(float x);
  static bool Approx(float val, float about, float range);
  static bool Approx(host::Vec3 val, host::Vec3 about, float range);
  // Nearest point of the infinite line through both points.
  static host::Vec3 NearestPoint(host::Vec3 lineStart, host::Vec3 lineEnd, host::Vec3 point);
  // Nearest point of the segment between both points.
  static host::Vec3 NearestPointStrict(host::Vec3 lineStart, host::Vec3 lineEnd, host::Vec3 point);
};

using AnimationDelegate = float (*)(float start, float end, float value);
