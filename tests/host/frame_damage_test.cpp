// Where a frame differs from the one before, for any backend's pieces: moved, unchanged,
// appearing, vanishing, overlapping and re-ordered pieces, how the pieces are merged, and
// when the whole output is drawn instead.

#include "host/frame_damage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using host::PixelRect;

// A backend's drawing call reduced to what decides its pixels: a picture and a place.
struct Piece {
  int picture = 1;
  float x = 0, y = 0;
  double angle = 0;
  PixelRect bounds{};
  bool operator==(const Piece& o) const {
    return picture == o.picture && x == o.x && y == o.y && angle == o.angle;
  }
};
struct PieceHash {
  size_t operator()(const Piece& p) const {
    return std::hash<float>()(p.x) * 31 ^ std::hash<float>()(p.y) * 7 ^ size_t(p.picture);
  }
};

Piece At(float x, float y, int picture = 1, double angle = 0) {
  Piece p{picture, x, y, angle};
  p.bounds = host::TurnedBounds(x, y, 40, 60, angle, {20, 30});
  return p;
}

std::vector<PixelRect> Damage(const std::vector<Piece>& before, const std::vector<Piece>& after) {
  return host::FrameDamage<Piece, PieceHash>(before, after);
}

bool Covers(const std::vector<PixelRect>& rects, const PixelRect& r) {
  for (const PixelRect& d : rects)
    if (d.Intersection(r) == r) return true;
  return false;
}

bool Touches(const std::vector<PixelRect>& rects, const PixelRect& r) {
  for (const PixelRect& d : rects)
    if (d.Overlaps(r)) return true;
  return false;
}

TEST(FrameDamage, AFrameLikeTheOneBeforeChangesNothing) {
  std::vector<Piece> frame = {At(0, 0), At(100, 0, 2), At(0, 100)};
  EXPECT_TRUE(Damage(frame, frame).empty());
}

TEST(FrameDamage, AMovedPieceDamagesWhereItWasAndWhereItIs) {
  std::vector<Piece> before = {At(0, 0, 2), At(200, 200)};
  std::vector<Piece> after = {At(0, 0, 2), At(210, 205)};
  auto damage = Damage(before, after);
  EXPECT_TRUE(Covers(damage, before[1].bounds));
  EXPECT_TRUE(Covers(damage, after[1].bounds));
  EXPECT_FALSE(Touches(damage, before[0].bounds)) << "what stayed is not drawn again";
}

TEST(FrameDamage, AppearingVanishingAndChangedPiecesAreDamage) {
  std::vector<Piece> before = {At(0, 0), At(300, 0), At(600, 0, 3)};
  std::vector<Piece> after = {At(300, 0, 2), At(600, 600, 2), At(600, 0, 3)};
  auto damage = Damage(before, after);
  EXPECT_TRUE(Covers(damage, before[0].bounds)) << "vanished";
  EXPECT_TRUE(Covers(damage, after[0].bounds)) << "another picture in the same place";
  EXPECT_TRUE(Covers(damage, after[1].bounds)) << "appeared";
  EXPECT_FALSE(Touches(damage, after[2].bounds)) << "unchanged";
}

TEST(FrameDamage, EqualPiecesArePairedOneForOne) {
  // Two equal cards stacked in one place; one of them leaves.
  std::vector<Piece> before = {At(0, 0), At(0, 0), At(500, 500, 2)};
  std::vector<Piece> after = {At(0, 0), At(500, 500, 2)};
  auto damage = Damage(before, after);
  EXPECT_TRUE(Covers(damage, before[0].bounds)) << "the one that left";
}

TEST(FrameDamage, OverlappingPiecesThatSwapWhichLiesOnTopAreDamage) {
  std::vector<Piece> before = {At(0, 0), At(20, 0, 2), At(500, 500)};
  std::vector<Piece> after = {At(20, 0, 2), At(0, 0), At(500, 500)};
  auto damage = Damage(before, after);
  EXPECT_TRUE(Covers(damage, before[0].bounds));
  EXPECT_TRUE(Covers(damage, before[1].bounds));
  EXPECT_FALSE(Touches(damage, before[2].bounds)) << "its place in the order held";
}

TEST(FrameDamage, APieceMovingOverAnotherDamagesOnlyTheirUnion) {
  // A dragged card passes over a resting one: the resting card is not damage of its own,
  // but the rectangle drawn again covers its overlapped part, so it is drawn again there.
  std::vector<Piece> before = {At(100, 100), At(120, 90, 2)};
  std::vector<Piece> after = {At(100, 100), At(130, 95, 2)};
  auto damage = Damage(before, after);
  ASSERT_EQ(damage.size(), 1u) << "the old and new place overlap: one rectangle";
  EXPECT_TRUE(Covers(damage, before[1].bounds));
  EXPECT_TRUE(Covers(damage, after[1].bounds));
}

TEST(FrameDamage, FarPiecesStaySeparateAndManyBecomeOne) {
  std::vector<Piece> before = {At(0, 0), At(800, 800)};
  std::vector<Piece> after = {At(2, 0), At(802, 800)};
  EXPECT_EQ(Damage(before, after).size(), 2u) << "the corner between them is not drawn";

  before.clear(), after.clear();
  for (int i = 0; i < 40; ++i) {
    before.push_back(At(100.f * i, 0));
    after.push_back(At(100.f * i, 3));
  }
  auto merged = Damage(before, after);
  ASSERT_FALSE(merged.empty());
  EXPECT_LE(merged.size(), 12u);
  for (const Piece& p : after) EXPECT_TRUE(Covers(merged, p.bounds));
}

TEST(FrameDamage, ATurnedPieceIsBoundedByItsTurnedCorners) {
  PixelRect r = host::TurnedBounds(0, 0, 40, 60, 90, {20, 30});
  // Turned a quarter about its centre: 60 wide, 40 high, about the same centre.
  EXPECT_LE(r.x, -10);
  EXPECT_GE(r.x + r.w, 50);
  EXPECT_LE(r.y, 10);
  EXPECT_GE(r.y + r.h, 50);
  EXPECT_LE(r.h, 44);
}

TEST(RedrawArea, TheWholeOutputWhenItsPixelsCannotBeCountedOnOrMostOfItChanged) {
  const PixelRect output{0, 0, 400, 400};
  const std::vector<Piece> frame = {At(10, 10), At(200, 200, 2)};
  auto area = [&](const std::vector<Piece>& before, const std::vector<Piece>& after, bool all) {
    return host::RedrawArea<Piece, PieceHash>(before, after, output, all);
  };
  EXPECT_TRUE(area(frame, frame, false).empty()) << "nothing changed";
  EXPECT_EQ(area(frame, frame, true), std::vector<PixelRect>{output})
      << "a new size or lost pixels: everything, even where nothing changed";

  // A moved piece is drawn again where it was and is, clipped to the output.
  auto moved = area(frame, {At(-20, 10), At(200, 200, 2)}, false);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].x, 0) << "clipped to the output";
  EXPECT_LT(moved[0].w * moved[0].h, 400 * 400 / 10);

  // A piece as large as the output changes: one rectangle, the output.
  Piece felt = At(0, 0, 7);
  felt.bounds = {-1, -1, 402, 402};
  Piece paler = felt;
  paler.picture = 8;
  EXPECT_EQ(area({felt}, {paler}, false), std::vector<PixelRect>{output});
}

}  // namespace
