// The virtual screen in the window: scaled to fit, centred, and the pointer mapped back.

#include <gtest/gtest.h>

#include "host/sdl/letterbox.h"

namespace {

using host::Vec2;
using host::sdl::Letterbox;

struct FitCase {
  Vec2 drawable;
  float scale;
  Vec2 offset;
};

TEST(Letterbox, FitsTheVirtualScreenAndCentresIt) {
  const FitCase cases[] = {
      {{540, 960}, 0.5f, {0, 0}},             // the phone's own shape
      {{1920, 1080}, 0.5625f, {656.25f, 0}},  // landscape: bars left and right
      {{1080, 2400}, 1, {0, 240}},            // taller: bars above and below
      {{2160, 3840}, 2, {0, 0}},              // HiDPI drawable
  };
  for (const FitCase& c : cases) {
    Letterbox box = Letterbox::Fit({1080, 1920}, c.drawable);
    EXPECT_FLOAT_EQ(box.scale, c.scale) << c.drawable.x << "x" << c.drawable.y;
    EXPECT_FLOAT_EQ(box.offset.x, c.offset.x) << c.drawable.x << "x" << c.drawable.y;
    EXPECT_FLOAT_EQ(box.offset.y, c.offset.y) << c.drawable.x << "x" << c.drawable.y;
  }
}

TEST(Letterbox, WorldYUpBecomesScreenYDownAndThePointerMapsBack) {
  Letterbox box = Letterbox::Fit({1080, 1920}, {1920, 1080});
  Vec2 bottomLeft = box.WorldToDrawable({0, 0});
  EXPECT_FLOAT_EQ(bottomLeft.x, 656.25f);
  EXPECT_FLOAT_EQ(bottomLeft.y, 1080);
  Vec2 topRight = box.WorldToDrawable({1080, 1920});
  EXPECT_FLOAT_EQ(topRight.x, 656.25f + 607.5f);
  EXPECT_FLOAT_EQ(topRight.y, 0);
  // A click on the drawn point of world (270, 480) lands on screen (270, 1920 - 480).
  Vec2 screen = box.DrawableToScreen(box.WorldToDrawable({270, 480}));
  EXPECT_NEAR(screen.x, 270, 1e-3);
  EXPECT_NEAR(screen.y, 1440, 1e-3);
}

TEST(Letterbox, ADegenerateWindowKeepsAUsableScale) {
  Letterbox box = Letterbox::Fit({1080, 1920}, {0, 0});
  EXPECT_GT(box.scale, 0);
  Vec2 p = box.DrawableToScreen({0, 0});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
