// Drawing the draw list with SDL's software renderer into a surface: the letterbox, the
// world's y up, the flip's squash and mirror, turns, tint and alpha, missing pictures and
// text alignment.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <memory>

#include "host/engine.h"
#include "host/resources.h"
#include "host/sdl/sdl_renderer.h"

namespace {

using host::DrawItem;

constexpr uint32_t kRed = 0xFF0000FF, kBlue = 0x0000FFFF;
constexpr uint32_t kClear = 0x0C100E;  // what is left where nothing is drawn

class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config.prefsFolder = ::testing::TempDir();
    engine = std::make_unique<host::Engine>(config);
    // A test picture: left half red, right half blue, whatever the size asked.
    host::Resources::SetSpritePainter(
        [](const host::Sprite& s) -> std::shared_ptr<const host::PixelImage> {
          if (s.path != "Halves") return nullptr;
          auto im = std::make_shared<host::PixelImage>();
          im->width = int(s.size.x), im->height = int(s.size.y);
          for (int y = 0; y < im->height; ++y)
            for (int x = 0; x < im->width; ++x)
              im->rgba.push_back(x < im->width / 2 ? kRed : kBlue);
          return im;
        });
    surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(sdl) << SDL_GetError();
    renderer = std::make_unique<host::sdl::SdlRenderer>(sdl);
  }
  void TearDown() override {
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }

  static DrawItem Halves(host::Vec2 centre, host::Vec2 size) {
    DrawItem item;
    item.center = centre;
    item.size = size;
    item.color = host::Color::White();
    item.sprite = std::make_shared<host::Sprite>(host::Sprite{"Halves", size});
    return item;
  }
  // The drawn colour at a drawable pixel, as 0xRRGGBB.
  uint32_t At(int x, int y) const {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                             y * surface->pitch)[x] &
           0xFFFFFF;
  }
  static int Red(uint32_t c) { return int(c >> 16); }
  static int Blue(uint32_t c) { return int(c & 255); }

  host::EngineConfig config;
  std::unique_ptr<host::Engine> engine;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<host::sdl::SdlRenderer> renderer;
};

TEST_F(SdlRendererTest, ImagesLandWhereTheWorldPutsThemScaledToTheWindow) {
  // A 100x100 virtual screen into 200x200 pixels: twice the size. World (50, 70) is above the
  // centre, so on screen it lies at y = (100 - 70) * 2 = 60.
  renderer->Draw({Halves({50, 70}, {40, 20})}, {100, 100});
  EXPECT_TRUE(renderer->changed());
  EXPECT_EQ(At(70, 60), 0xFF0000u);
  EXPECT_EQ(At(130, 60), 0x0000FFu);
  EXPECT_EQ(At(50, 60), kClear) << "nothing left of the image";
  EXPECT_EQ(At(100, 100), kClear) << "nothing at the world's centre";
}

TEST_F(SdlRendererTest, AFlipSquashesAboutTheCentreAndMirrorsPastEdgeOn) {
  DrawItem half = Halves({50, 50}, {40, 20});
  half.squashX = 0.5f;
  renderer->Draw({half}, {100, 100});
  EXPECT_EQ(At(70, 100), kClear) << "squashed to half its width";
  EXPECT_EQ(At(90, 100), 0xFF0000u);
  EXPECT_EQ(At(110, 100), 0x0000FFu);

  DrawItem mirrored = Halves({50, 50}, {40, 20});
  mirrored.squashX = -1;
  renderer->Draw({mirrored}, {100, 100});
  EXPECT_EQ(At(70, 100), 0x0000FFu);
  EXPECT_EQ(At(130, 100), 0xFF0000u);
}

TEST_F(SdlRendererTest, TurnsAreCounterClockwiseInTheWorld) {
  DrawItem turned = Halves({50, 50}, {40, 20});
  turned.rotation = 90;  // the red left half turns down
  renderer->Draw({turned}, {100, 100});
  EXPECT_EQ(At(100, 125), 0xFF0000u);
  EXPECT_EQ(At(100, 75), 0x0000FFu);
}

TEST_F(SdlRendererTest, TintAndAlphaBlendOverWhatLiesBelow) {
  DrawItem below;  // a plain white rectangle over the whole screen
  below.center = {50, 50};
  below.size = {100, 100};
  below.color = host::Color::White();
  DrawItem faded = Halves({50, 50}, {40, 20});
  faded.color = {1, 1, 1, 0.5f};
  renderer->Draw({below, faded}, {100, 100});
  uint32_t c = At(70, 100);  // half red over white
  EXPECT_NEAR(Red(c), 255, 2);
  EXPECT_NEAR(Blue(c), 128, 3);
  EXPECT_NEAR(int((c >> 8) & 255), 128, 3);
}

TEST_F(SdlRendererTest, TheVirtualScreenIsLetterboxedAndClipped) {
  // 100x200 into 200x200: scale 1, bars of 50 pixels left and right.
  DrawItem wide;
  wide.center = {50, 100};
  wide.size = {400, 20};  // wider than the screen: clipped at its edges
  wide.color = host::Color::FromRgb(0x00FF00);
  renderer->Draw({wide}, {100, 200});
  EXPECT_EQ(At(100, 100), 0x00FF00u);
  EXPECT_EQ(At(55, 100), 0x00FF00u);
  EXPECT_NE(At(45, 100), 0x00FF00u) << "the bars stay clear";
  EXPECT_NE(At(155, 100), 0x00FF00u);
}

TEST_F(SdlRendererTest, ASpriteWithoutAPictureIsAPlainRectangleOfItsColour) {
  DrawItem item = Halves({50, 50}, {40, 20});
  item.sprite = std::make_shared<host::Sprite>(host::Sprite{"Unknown", {40, 20}});
  item.color = host::Color::FromRgb(0x00FF00);
  renderer->Draw({item}, {100, 100});
  EXPECT_EQ(At(70, 100), 0x00FF00u);
  EXPECT_EQ(At(130, 100), 0x00FF00u);
}

TEST_F(SdlRendererTest, AFrameDrawsOnlyWhatChangedAndEndsLikeAWholeRedraw) {
  DrawItem felt;
  felt.center = {50, 50};
  felt.size = {100, 100};
  felt.color = host::Color::FromRgb(0x206040);
  DrawItem turned = Halves({30, 30}, {20, 16});
  turned.rotation = 30;
  const std::vector<DrawItem> first = {felt, Halves({20, 80}, {20, 16}), turned};
  const std::vector<DrawItem> second = {felt, Halves({26, 76}, {20, 16}), turned};
  renderer->Draw(first, {100, 100});
  renderer->Present();
  renderer->Draw(first, {100, 100});
  EXPECT_FALSE(renderer->changed()) << "an unchanged frame is not drawn";
  renderer->Draw(second, {100, 100});
  ASSERT_TRUE(renderer->changed());
  int area = 0;
  for (const auto& r : renderer->damage()) area += r.w * r.h;
  EXPECT_LT(area, 200 * 200 / 4) << "the moved card's old and new place, not the window";
  renderer->Present();

  SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* wholeSdl = SDL_CreateSoftwareRenderer(whole);
  {
    host::sdl::SdlRenderer fresh(wholeSdl);
    fresh.Draw(second, {100, 100});
    fresh.Present();
  }
  int differ = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x)
      differ += At(x, y) != (reinterpret_cast<const uint32_t*>(
                                 static_cast<const uint8_t*>(whole->pixels) + y * whole->pitch)[x] &
                             0xFFFFFF);
  EXPECT_EQ(differ, 0);
  SDL_DestroyRenderer(wholeSdl);
  SDL_FreeSurface(whole);
}

TEST_F(SdlRendererTest, TextIsAlignedInsideItsRectangle) {
  if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
    GTEST_SKIP() << "DejaVu fonts are not installed";
  ASSERT_EQ(TTF_Init(), 0);
  auto inkColumns = [&](host::TextAlign align) {
    DrawItem text;
    text.kind = DrawItem::Kind::Text;
    text.center = {50, 50};
    text.size = {90, 30};
    text.text = "Hi";
    text.fontSize = 16;
    text.align = align;
    text.color = host::Color::White();
    renderer->Draw({text}, {100, 100});
    std::pair<int, int> span{200, -1};
    for (int y = 70; y < 130; ++y)
      for (int x = 0; x < 200; ++x)
        if (Red(At(x, y)) > 128) span = {std::min(span.first, x), std::max(span.second, x)};
    return span;
  };
  auto left = inkColumns(host::TextAlign::Left);
  auto centre = inkColumns(host::TextAlign::Center);
  auto right = inkColumns(host::TextAlign::Right);
  ASSERT_GE(left.second, 0) << "no text was drawn";
  EXPECT_LT(left.first, 20);  // the rectangle spans x 10 … 190
  EXPECT_NEAR((centre.first + centre.second) / 2.0, 100, 4);
  EXPECT_GT(right.second, 180);
  EXPECT_LE(right.second, 190);
}

TEST_F(SdlRendererTest, JapaneseAndKoreanTextIsDrawnWithTheFallbackFont) {
  if (!std::filesystem::exists("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"))
    GTEST_SKIP() << "the fallback font is not installed";
  ASSERT_EQ(TTF_Init(), 0);
  DrawItem text;
  text.kind = DrawItem::Kind::Text;
  text.center = {50, 50};
  text.size = {90, 30};
  text.text = "\xED\x95\x9C\xEA\xB8\x80 \xE6\x97\xA5\xE6\x9C\xAC";  // Korean and Japanese
  text.fontSize = 16;
  text.color = host::Color::White();
  renderer->Draw({text}, {100, 100});
  int ink = 0;
  for (int y = 70; y < 130; ++y)
    for (int x = 0; x < 200; ++x) ink += Red(At(x, y)) > 128;
  EXPECT_GT(ink, 80) << "the glyphs were drawn, not boxes or nothing";
}

}  // namespace
