// The generated card art: every face and the back at any size, rounded corners, the suit's
// ink, the index turned into the opposite corner, and the UI art by path.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "assets/art/card_painter.h"
#include "assets/art/sprite_painter.h"
#include "assets/art/ui_painter.h"
#include "host/engine.h"
#include "host/resources.h"

namespace {

using Image = std::shared_ptr<const host::PixelImage>;

struct Px {
  int r, g, b, a;
};
Px At(const Image& im, int x, int y) {
  uint32_t v = im->rgba[size_t(y) * im->width + x];
  return {int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)};
}
bool IsRedInk(Px p) {
  return p.a > 200 && p.r > 150 && p.g < 90 && p.b < 90;
}

Image Paint(const std::string& path, float w, float h) {
  return assets::PaintGeneratedSprite(host::Sprite{path, {w, h}});
}

TEST(GeneratedArt, EveryCardPaintsAtTheSizeAskedWithRoundedCorners) {
  const auto paths = assets::CardSpritePaths();
  ASSERT_EQ(paths.size(), 53u);
  for (const auto& [w, h] : {std::pair{100, 140}, {37, 52}, {180, 252}}) {
    for (const std::string& path : paths) {
      Image im = Paint(path, float(w), float(h));
      ASSERT_TRUE(im) << path;
      ASSERT_EQ(im->width, w) << path;
      ASSERT_EQ(im->height, h) << path;
      ASSERT_EQ(im->rgba.size(), size_t(w * h));
      for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
        EXPECT_LT(At(im, x, y).a, 40) << path << " corner " << x << "," << y;
      EXPECT_EQ(At(im, w / 2, 1).a, 255) << path << " top edge";
    }
  }
}

TEST(GeneratedArt, AllFiftyThreePicturesDiffer) {
  std::set<std::vector<uint32_t>> seen;
  for (const std::string& path : assets::CardSpritePaths()) seen.insert(Paint(path, 80, 112)->rgba);
  EXPECT_EQ(seen.size(), 53u);
}

TEST(GeneratedArt, FacesUseTheirSuitsInkAndWhiteCardStock) {
  for (const char* suit : {"clubs", "diamonds", "hearts", "spades"}) {
    const bool red = std::string(suit) == "diamonds" || std::string(suit) == "hearts";
    for (const char* rank : {"Ace", "Seven", "Ten"}) {
      const std::string path = std::string("Cards/") + suit + "/" + suit + "_" + rank;
      Image im = Paint(path, 120, 168);
      int redInk = 0, white = 0;
      for (int y = 0; y < im->height; ++y)
        for (int x = 0; x < im->width; ++x) {
          Px p = At(im, x, y);
          redInk += IsRedInk(p);
          white += p.a == 255 && p.r > 240 && p.g > 240 && p.b > 235;
        }
      if (red)
        EXPECT_GT(redInk, 100) << path;
      else
        EXPECT_EQ(redInk, 0) << path;
      EXPECT_GT(white, im->width * im->height / 2) << path;
    }
  }
}

// The four-colour deck prints clubs green and diamonds blue, pips and index alike; the
// court figures keep their robes. Hearts and spades are the usual pictures.
TEST(GeneratedArt, TheFourColourDeckInksClubsGreenAndDiamondsBlue) {
  const auto green = [](Px p) { return p.a > 200 && p.g > p.r + 40 && p.g > p.b + 20; };
  const auto blue = [](Px p) { return p.a > 200 && p.b > p.r + 60 && p.b > p.g + 30; };
  const auto count = [](const Image& im, auto ink) {
    int n = 0;
    for (int y = 0; y < im->height; ++y)
      for (int x = 0; x < im->width; ++x) n += ink(At(im, x, y));
    return n;
  };
  EXPECT_EQ(assets::FourColourSpritePaths().size(), 26u);
  for (const char* rank : {"Ace", "Seven", "Ten"}) {
    const std::string clubs = std::string("clubs/clubs_") + rank;
    const std::string diamonds = std::string("diamonds/diamonds_") + rank;
    EXPECT_GT(count(Paint(assets::kFourColourFolder + clubs, 120, 168), green), 100) << rank;
    EXPECT_EQ(count(Paint("Cards/" + clubs, 120, 168), green), 0) << rank;
    const Image four = Paint(assets::kFourColourFolder + diamonds, 120, 168);
    EXPECT_GT(count(four, blue), 100) << rank;
    EXPECT_EQ(count(four, IsRedInk), 0) << rank;
    EXPECT_GT(count(Paint("Cards/" + diamonds, 120, 168), IsRedInk), 100) << rank;
  }
  EXPECT_EQ(Paint("Cards/fourcolour/hearts/hearts_Ace", 80, 112), nullptr)
      << "hearts keep their usual picture";
}

// The index in the top-left corner appears turned half around in the bottom-right one.
TEST(GeneratedArt, IndexIsRepeatedTurnedInTheOppositeCorner) {
  for (const char* path : {"Cards/hearts/hearts_Ace", "Cards/spades/spades_Four",
                           "Cards/clubs/clubs_Ten", "Cards/diamonds/diamonds_King"}) {
    Image im = Paint(path, 100, 140);
    int ink = 0, mismatched = 0;
    for (int y = 4; y < 45; ++y)
      for (int x = 3; x < 24; ++x) {
        Px a = At(im, x, y), b = At(im, 99 - x, 139 - y);
        bool inkA = a.r < 200, inkB = b.r < 200 || (b.g < 150 && b.r > 150);
        inkA = inkA || (a.g < 150 && a.r > 150);
        ink += inkA;
        mismatched += inkA != inkB;
      }
    EXPECT_GT(ink, 40) << path << ": no index ink in the top-left corner";
    EXPECT_LT(mismatched, ink / 10 + 2) << path;
  }
}

TEST(GeneratedArt, TheBackIsBlueWithAWhiteBorder) {
  Image im = Paint(assets::kCardBackPath, 100, 140);
  Px border = At(im, 50, 2), field = At(im, 20, 30);
  EXPECT_GT(border.r, 230);
  EXPECT_GT(border.b, 230);
  EXPECT_GT(field.b, field.r + 40) << "the back's field is blue";
}

TEST(GeneratedArt, UiSpritesPaintAndUnknownPathsDoNot) {
  for (const auto& s : assets::UiSprites()) {
    Image im = Paint(s.path, 64, 64);
    ASSERT_TRUE(im) << s.path;
    int visible = 0;
    for (uint32_t v : im->rgba) visible += (v & 255) > 0;
    EXPECT_GT(visible, 64 * 64 / 20) << s.path << " is all transparent";
  }
  for (const char* bad : {"Cards/hearts/hearts_Zero", "Cards/stars/stars_Ace", "UI/Nothing", "",
                          "Cards/covers/Cover5"})
    EXPECT_FALSE(Paint(bad, 64, 64)) << bad;
  // A board at a background spot has its own colour.
  Image board = Paint("UI/Background0", 108, 192);
  Px mid = At(board, 54, 80);
  EXPECT_GT(mid.g, mid.r + 30);
}

TEST(GeneratedArt, SizesAreClampedSoABadRequestCannotExhaustMemory) {
  Image tiny = Paint("Cards/hearts/hearts_Two", 0, -5);
  ASSERT_TRUE(tiny);
  EXPECT_EQ(tiny->width, 1);
  EXPECT_EQ(tiny->height, 1);
  Image huge = Paint("UI/Dim", 1e30f, 3);
  ASSERT_TRUE(huge);
  EXPECT_LE(huge->width, 4096);
  Image broken = Paint("UI/Dim", std::nanf(""), -std::numeric_limits<float>::infinity());
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->width * broken->height, 1);
}

TEST(GeneratedArt, RegisteredWithTheEngineTheHooksPaintByPath) {
  host::EngineConfig config;
  config.prefsFolder = ::testing::TempDir();
  host::Engine engine(config);
  assets::RegisterGeneratedArt();
  auto sprite = host::Resources::LoadSprite("UI/Background1");
  ASSERT_TRUE(sprite) << "UI sprites are registered";
  Image im = host::Resources::PaintSprite(host::Sprite{"Cards/hearts/hearts_Queen", {50, 70}});
  ASSERT_TRUE(im);
  EXPECT_EQ(im->width, 50);
}

}  // namespace
