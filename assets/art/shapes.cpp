#include "assets/art/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets {
namespace {

float Dot(P a, P b) {
  return a.x * b.x + a.y * b.y;
}

// A heart in its own frame: tip at the origin, y up, lobes reaching y = 1.104.
float HeartFrame(P p) {
  p.x = std::abs(p.x);
  if (p.y + p.x > 1) return Length(p - P{0.25f, 0.75f}) - std::numbers::sqrt2_v<float> / 4;
  float m = 0.5f * std::max(p.x + p.y, 0.f);
  float d = std::min(Dot(p - P{0, 1}, p - P{0, 1}), Dot(p - P{m, m}, p - P{m, m}));
  return std::sqrt(d) * (p.x - p.y > 0 ? 1.f : -1.f);
}
constexpr float kHeartHeight = 1.104f;

// The flared foot of spades and clubs: a trapezoid hollowed by two circles.
float Stem(P p) {
  float body = Polygon(p, {{-0.12f, 0.04f}, {0.12f, 0.04f}, {0.24f, 0.5f}, {-0.24f, 0.5f}});
  float hollow = std::min(Circle(p, {-0.31f, 0.26f}, 0.245f), Circle(p, {0.31f, 0.26f}, 0.245f));
  return std::max(body, -hollow);
}

// Unit-space pips: centred on the origin, y down, height 1.
float Heart(P p) {
  P q{p.x * kHeartHeight / 0.94f, (0.5f - p.y) * kHeartHeight};
  return HeartFrame(q) / kHeartHeight;
}
float Diamond(P p) {
  return Polygon(p, {{0, -0.5f}, {0.36f, 0}, {0, 0.5f}, {-0.36f, 0}});
}
float Spade(P p) {
  constexpr float kBody = 0.8f;
  P q{p.x * kHeartHeight / kBody / 0.96f, (p.y + 0.5f) * kHeartHeight / kBody};
  return std::min(HeartFrame(q) * kBody / kHeartHeight, Stem(p));
}
float Club(P p) {
  float leaves =
      SmoothUnion(Circle(p, {0, -0.25f}, 0.235f), Circle(p, {-0.255f, 0.1f}, 0.235f), 0.05f);
  leaves = SmoothUnion(leaves, Circle(p, {0.255f, 0.1f}, 0.235f), 0.05f);
  leaves = SmoothUnion(leaves, Circle(p, {0, 0.0f}, 0.13f), 0.05f);
  return std::min(leaves, Stem(p));
}

}  // namespace

float Length(P p) {
  return std::sqrt(Dot(p, p));
}

float Circle(P p, P centre, float radius) {
  return Length(p - centre) - radius;
}

float RoundRect(P p, Box box, float radius) {
  P c{(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2};
  P half{(box.x1 - box.x0) / 2, (box.y1 - box.y0) / 2};
  P q{std::abs(p.x - c.x) - half.x + radius, std::abs(p.y - c.y) - half.y + radius};
  P outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
  return Length(outside) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float Segment(P p, P a, P b) {
  P pa = p - a, ba = b - a;
  float len = Dot(ba, ba);
  float t = len > 0 ? std::clamp(Dot(pa, ba) / len, 0.f, 1.f) : 0.f;
  return Length(pa - ba * t);
}

float Polyline(P p, const std::vector<P>& points) {
  float d = 1e9f;
  for (size_t i = 1; i < points.size(); ++i) d = std::min(d, Segment(p, points[i - 1], points[i]));
  if (points.size() == 1) d = Length(p - points[0]);
  return d;
}

float Polygon(P p, const std::vector<P>& v) {
  float d = Dot(p - v[0], p - v[0]);
  float sign = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    P e = v[j] - v[i], w = p - v[i];
    P b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.f, 1.f);
    d = std::min(d, Dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d);
}

float SmoothUnion(float a, float b, float k) {
  float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.f, 1.f);
  return b + (a - b) * h - k * h * (1 - h);
}

std::vector<P> Arc(P centre, float rx, float ry, float fromDeg, float toDeg, int steps) {
  std::vector<P> out;
  for (int i = 0; i <= steps; ++i) {
    float t = (fromDeg + (toDeg - fromDeg) * i / steps) * std::numbers::pi_v<float> / 180;
    out.push_back({centre.x + rx * std::cos(t), centre.y + ry * std::sin(t)});
  }
  return out;
}

std::vector<P> Curve(P from, P control, P to, int steps) {
  std::vector<P> out;
  for (int i = 0; i <= steps; ++i) {
    float t = float(i) / steps, u = 1 - t;
    out.push_back(from * (u * u) + control * (2 * u * t) + to * (t * t));
  }
  return out;
}

Sdf SuitPip(Suit suit, P centre, float height, bool upsideDown) {
  float (*unit)(P) = suit == Suit::Hearts     ? Heart
                     : suit == Suit::Diamonds ? Diamond
                     : suit == Suit::Spades   ? Spade
                                              : Club;
  float sign = upsideDown ? -1.f : 1.f;
  return [=](P p) {
    P local{(p.x - centre.x) * sign / height, (p.y - centre.y) * sign / height};
    return unit(local) * height;
  };
}

Box PipBox(P centre, float height) {
  float half = height * 0.56f;
  return {centre.x - half, centre.y - half, centre.x + half, centre.y + half};
}

Sdf HalfTurn(Sdf shape, P about) {
  return [shape = std::move(shape), about](P p) {
    return shape(P{2 * about.x - p.x, 2 * about.y - p.y});
  };
}

Box HalfTurn(Box b, P about) {
  return {2 * about.x - b.x1, 2 * about.y - b.y1, 2 * about.x - b.x0, 2 * about.y - b.y0};
}

}  // namespace assets
