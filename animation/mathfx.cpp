#include "animation/mathfx.h"

#include <algorithm>
#include <cmath>

namespace {

float ClampedLerp(float a, float b, float x) {
  return a + (b - a) * std::clamp(x, 0.0f, 1.0f);
}

float Dot(host::Vec3 a, host::Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A zero vector stays zero, so a degenerate line yields its start point instead of NaN.
host::Vec3 Normalized(host::Vec3 v) {
  const float length = v.Length();
  return length > 0 ? v * (1.0f / length) : host::Vec3{};
}

// Factor along the unit direction dir of the point's projection; 0 for a degenerate dir.
float ProjectionFactor(host::Vec3 lineStart, host::Vec3 dir, host::Vec3 point) {
  const float norm = Dot(dir, dir);
  return norm > 0 ? Dot(point - lineStart, dir) / norm : 0.0f;
}

}  // namespace

float Mathfx::Hermite(float start, float end, float value) {
  return ClampedLerp(start, end, value * value * (3.0f - 2.0f * value));
}

float Mathfx::Sinerp(float start, float end, float value) {
  return ClampedLerp(start, end, std::sin(value * PI * 0.5f));
}

float Mathfx::Coserp(float start, float end, float value) {
  return ClampedLerp(start, end, 1.0f - std::cos(value * PI * 0.5f));
}

float Mathfx::Berp(float start, float end, float value) {
  const float v = std::clamp(value, 0.0f, 1.0f);
  const float wobble = std::sin(v * PI * (0.2f + 2.5f * v * v * v)) * std::pow(1.0f - v, 2.2f);
  return start + (end - start) * (v + wobble) * (1.0f + 1.2f * (1.0f - v));
}

float Mathfx::Lerp(float start, float end, float value) {
  return (1.0f - value) * start + value * end;
}

float Mathfx::Clerp(float start, float end, float value) {
  const float d = end - start;
  if (d < -180.0f) return start + ((360.0f - start) + end) * value;
  if (d > 180.0f) return start - ((360.0f - end) + start) * value;
  return start + d * value;
}

float Mathfx::SmoothStep(float x, float min, float max) {
  const float v = (std::max(min, std::min(x, max)) - min) / (max - min);
  return 3.0f * v * v - 2.0f * v * v * v;
}

float Mathfx::Bounce(float x) {
  return std::fabs(std::sin(6.28f * (x + 1.0f) * (x + 1.0f)) * (1.0f - x));
}

bool Mathfx::Approx(float val, float about, float range) {
  return std::fabs(val - about) < range;
}

bool Mathfx::Approx(host::Vec3 val, host::Vec3 about, float range) {
  const host::Vec3 d = val - about;
  return Dot(d, d) < range * range;
}

host::Vec3 Mathfx::NearestPoint(host::Vec3 lineStart, host::Vec3 lineEnd, host::Vec3 point) {
  const host::Vec3 dir = Normalized(lineEnd - lineStart);
  return lineStart + dir * ProjectionFactor(lineStart, dir, point);
}

host::Vec3 Mathfx::NearestPointStrict(host::Vec3 lineStart, host::Vec3 lineEnd, host::Vec3 point) {
  const host::Vec3 full = lineEnd - lineStart;
  const host::Vec3 dir = Normalized(full);
  const float factor = std::clamp(ProjectionFactor(lineStart, dir, point), 0.0f, full.Length());
  return lineStart + dir * factor;
}
