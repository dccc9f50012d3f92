#include "animation/mathfx.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EaseCase {
  std::string name;
  AnimationDelegate f;
  float value;
  float expected;  // for start 0, end 100
};

class EaseTest : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, MatchesItsCurve) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(c.f(0, 100, c.value), c.expected, 1e-3f) << c.name << " at " << c.value;
}

// Reference values worked out independently of the code (in double precision).
INSTANTIATE_TEST_SUITE_P(
    Mathfx, EaseTest,
    testing::Values(
        EaseCase{"Hermite", &Mathfx::Hermite, 0, 0}, EaseCase{"Hermite", &Mathfx::Hermite, 1, 100},
        EaseCase{"Hermite", &Mathfx::Hermite, 0.5f, 50},
        EaseCase{"Hermite", &Mathfx::Hermite, 0.25f, 15.625f},
        // The clamp acts on the curve's output: the cubic of -0.5 is 1.
        EaseCase{"Hermite", &Mathfx::Hermite, -0.5f, 100},
        EaseCase{"Sinerp", &Mathfx::Sinerp, 1.0f / 3, 50},
        EaseCase{"Sinerp", &Mathfx::Sinerp, -0.2f, 0},
        EaseCase{"Coserp", &Mathfx::Coserp, 2.0f / 3, 50},
        EaseCase{"Coserp", &Mathfx::Coserp, 1, 100}, EaseCase{"Berp", &Mathfx::Berp, 0, 0},
        EaseCase{"Berp", &Mathfx::Berp, 1, 100}, EaseCase{"Berp", &Mathfx::Berp, 0.3f, 76.14199f},
        EaseCase{"Berp", &Mathfx::Berp, 0.6f, 108.21055f},  // overshoots the end
        EaseCase{"Berp", &Mathfx::Berp, 1.5f, 100}, EaseCase{"Berp", &Mathfx::Berp, -1, 0},
        EaseCase{"Lerp", &Mathfx::Lerp, 0.25f, 25}, EaseCase{"Lerp", &Mathfx::Lerp, 1.2f, 120},
        EaseCase{"Lerp", &Mathfx::Lerp, -0.2f, -20}),
    [](const testing::TestParamInfo<EaseCase>& param) {
      return param.param.name + "_" + std::to_string(param.index);
    });

TEST(Mathfx, ClerpTurnsTheShortWayAndDoesNotWrap) {
  struct Case {
    float start, end, value, expected;
  } cases[] = {
      {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0}, {10, 20, 0.5f, 15},    {350, 10, 1, 370},
      {10, 350, 1, -10},    {0, 180, 0.5f, 90}, {350, 10, -0.5f, 340}, {90, 270, 0.25f, 135},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Mathfx::Clerp(c.start, c.end, c.value), c.expected)
        << c.start << " -> " << c.end << " at " << c.value;
}

TEST(Mathfx, SmoothStepClampsIntoItsRange) {
  EXPECT_FLOAT_EQ(Mathfx::SmoothStep(5, 0, 10), 0.5f);
  EXPECT_FLOAT_EQ(Mathfx::SmoothStep(2.5f, 0, 10), 0.15625f);
  EXPECT_FLOAT_EQ(Mathfx::SmoothStep(-3, 0, 10), 0);
  EXPECT_FLOAT_EQ(Mathfx::SmoothStep(30, 0, 10), 1);
  EXPECT_FLOAT_EQ(Mathfx::SmoothStep(15, 10, 20), 0.5f);
}

TEST(Mathfx, BounceUsesSixPointTwoEight) {
  // With a true 2*pi the first value would be (almost) 0.
  EXPECT_NEAR(Mathfx::Bounce(0), 0.0031853f, 1e-5f);
  EXPECT_NEAR(Mathfx::Bounce(0.25f), 0.2835604f, 1e-4f);
  EXPECT_NEAR(Mathfx::Bounce(0.5f), 0.4999872f, 1e-4f);
  EXPECT_FLOAT_EQ(Mathfx::Bounce(1), 0);
}

TEST(Mathfx, ApproxIsStrict) {
  EXPECT_TRUE(Mathfx::Approx(1.0f, 1.25f, 0.5f));
  EXPECT_TRUE(Mathfx::Approx(1.25f, 1.0f, 0.5f));
  EXPECT_FALSE(Mathfx::Approx(1.0f, 1.5f, 0.5f));
  EXPECT_FALSE(Mathfx::Approx(1.0f, 2.0f, 0.5f));
  EXPECT_FALSE(Mathfx::Approx(host::Vec3{0, 0, 0}, host::Vec3{3, 4, 0}, 5));
  EXPECT_TRUE(Mathfx::Approx(host::Vec3{0, 0, 0}, host::Vec3{3, 4, 0}, 5.01f));
  EXPECT_TRUE(Mathfx::Approx(host::Vec3{1, 1, 1}, host::Vec3{1, 1, 3.9f}, 3));
}

void ExpectVec(host::Vec3 actual, host::Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Mathfx, NearestPointOnLineAndOnSegment) {
  const host::Vec3 a{0, 0, 0}, b{10, 0, 0};
  ExpectVec(Mathfx::NearestPoint(a, b, {15, 3, 0}), {15, 0, 0});
  ExpectVec(Mathfx::NearestPointStrict(a, b, {15, 3, 0}), {10, 0, 0});
  ExpectVec(Mathfx::NearestPoint(a, b, {-5, 2, 0}), {-5, 0, 0});
  ExpectVec(Mathfx::NearestPointStrict(a, b, {-5, 2, 0}), {0, 0, 0});
  ExpectVec(Mathfx::NearestPointStrict(a, b, {4, -7, 1}), {4, 0, 0});
  // A slanted line from an offset start.
  ExpectVec(Mathfx::NearestPoint({1, 1, 0}, {3, 3, 0}, {3, 1, 0}), {2, 2, 0});
}

TEST(Mathfx, NearestPointOfADegenerateLineIsItsStart) {
  const host::Vec3 p{2, 3, 4};
  ExpectVec(Mathfx::NearestPoint(p, p, {9, 9, 9}), p);
  ExpectVec(Mathfx::NearestPointStrict(p, p, {9, 9, 9}), p);
}

}  // namespace
