// Where a frame differs from the one before: moved, added, removed and re-ordered blits, and
// how the pieces are merged.

#include <gtest/gtest.h>

#include <vector>

#include "host/sdl/frame_damage.h"

namespace {

using host::sdl::Blit;
using host::sdl::FrameDamage;

SDL_Texture* const kCard = reinterpret_cast<SDL_Texture*>(0x100);
SDL_Texture* const kOther = reinterpret_cast<SDL_Texture*>(0x200);

Blit At(float x, float y, SDL_Texture* texture = kCard) {
  Blit b;
  b.texture = texture;
  b.dst = {x, y, 40, 60};
  b.pivot = {20, 30};
  b.bounds = host::sdl::BoundsOf(b.dst, 0, b.pivot);
  return b;
}

bool Covers(const std::vector<SDL_Rect>& rects, const SDL_Rect& r) {
  for (const SDL_Rect& d : rects) {
    SDL_Rect both;
    if (SDL_IntersectRect(&d, &r, &both) && SDL_RectEquals(&both, &r)) return true;
  }
  return false;
}

TEST(FrameDamage, AFrameLikeTheOneBeforeChangesNothing) {
  std::vector<Blit> frame = {At(0, 0), At(100, 0, kOther), At(0, 100)};
  EXPECT_TRUE(FrameDamage(frame, frame).empty());
}

TEST(FrameDamage, AMovedCardDamagesWhereItWasAndWhereItIs) {
  std::vector<Blit> before = {At(0, 0, kOther), At(200, 200)};
  std::vector<Blit> after = {At(0, 0, kOther), At(210, 205)};
  auto damage = FrameDamage(before, after);
  EXPECT_TRUE(Covers(damage, before[1].bounds));
  EXPECT_TRUE(Covers(damage, after[1].bounds));
  EXPECT_FALSE(Covers(damage, before[0].bounds)) << "what stayed is not drawn again";
}

TEST(FrameDamage, AddedRemovedAndRetintedBlitsAreDamage) {
  Blit faded = At(300, 0);
  faded.tint.a = 128;
  std::vector<Blit> before = {At(0, 0), At(300, 0)};
  std::vector<Blit> after = {faded, At(600, 600, kOther)};
  auto damage = FrameDamage(before, after);
  EXPECT_TRUE(Covers(damage, before[0].bounds)) << "removed";
  EXPECT_TRUE(Covers(damage, faded.bounds)) << "new tint";
  EXPECT_TRUE(Covers(damage, after[1].bounds)) << "added";
}

TEST(FrameDamage, TwoCardsThatSwapWhichLiesOnTopAreDamage) {
  std::vector<Blit> before = {At(0, 0), At(20, 0, kOther), At(500, 500)};
  std::vector<Blit> after = {At(20, 0, kOther), At(0, 0), At(500, 500)};
  auto damage = FrameDamage(before, after);
  EXPECT_TRUE(Covers(damage, before[0].bounds));
  EXPECT_TRUE(Covers(damage, before[1].bounds));
  EXPECT_FALSE(Covers(damage, before[2].bounds)) << "its place in the order held";
}

TEST(FrameDamage, FarPiecesStaySeparateAndManyBecomeOne) {
  std::vector<Blit> before = {At(0, 0), At(800, 800)};
  std::vector<Blit> after = {At(2, 0), At(802, 800)};
  auto two = FrameDamage(before, after);
  EXPECT_EQ(two.size(), 2u) << "the corner between them is not drawn";

  before.clear(), after.clear();
  for (int i = 0; i < 40; ++i) {
    before.push_back(At(100.f * i, 0));
    after.push_back(At(100.f * i, 3));
  }
  auto merged = FrameDamage(before, after);
  ASSERT_FALSE(merged.empty());
  EXPECT_LE(merged.size(), 12u);
  for (const Blit& b : after) EXPECT_TRUE(Covers(merged, b.bounds));
}

TEST(FrameDamage, ATurnedCopyIsBoundedByItsTurnedCorners) {
  SDL_Rect r = host::sdl::BoundsOf({0, 0, 40, 60}, 90, {20, 30});
  // Turned a quarter about its centre: 60 wide, 40 high, about the same centre.
  EXPECT_LE(r.x, -10);
  EXPECT_GE(r.x + r.w, 50);
  EXPECT_LE(r.y, 10);
  EXPECT_GE(r.y + r.h, 50);
  EXPECT_LE(r.h, 44);
}

}  // namespace
