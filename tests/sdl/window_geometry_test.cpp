// The window's place: a first start's, and a stored one given back onto the screens there
// are; the stored text read back, and anything else refused.

#include "host/sdl/window_geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::sdl::WindowGeometry;

TEST(WindowGeometry, AFirstStartTakesTwoThirdsOfTheDesktopInItsShape) {
  struct Case {
    SDL_Rect usable;
    WindowGeometry expected;
  };
  const Case cases[] = {
      {{0, 0, 1920, 1080}, {176, 99, 1568, 882}},
      {{0, 27, 1920, 1053}, {176, 123, 1568, 860}},   // a panel along the top
      {{0, 0, 1080, 1920}, {99, 176, 882, 1568}},     // a screen turned upright
      {{1920, 0, 1280, 800}, {2037, 73, 1045, 653}},  // the second of two screens
  };
  for (const Case& c : cases) {
    const WindowGeometry g = host::sdl::FirstWindow(c.usable);
    EXPECT_EQ(g, c.expected) << c.usable.w << "x" << c.usable.h;
    const double share = double(g.width) * g.height / (double(c.usable.w) * c.usable.h);
    EXPECT_NEAR(share, 2.0 / 3.0, 0.01);
  }
}

TEST(WindowGeometry, AStoredPlaceComesBackOnTheScreensThereAreNow) {
  const std::vector<SDL_Rect> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  const std::vector<SDL_Rect> one = {{0, 0, 1920, 1080}};
  struct Case {
    const char* name;
    WindowGeometry stored;
    std::vector<SDL_Rect> screens;
    WindowGeometry expected;
  };
  const Case cases[] = {
      {"fits", {100, 50, 1000, 700}, two, {100, 50, 1000, 700}},
      {"on the second screen", {2000, 100, 900, 600}, two, {2000, 100, 900, 600}},
      {"second screen gone", {2000, 100, 900, 600}, one, {1020, 100, 900, 600}},
      {"far away", {-9000, -9000, 800, 600}, one, {0, 0, 800, 600}},
      {"larger than the screen", {10, 10, 4000, 3000}, one, {0, 0, 1920, 1080}},
      {"astride, mostly on the second", {1800, 0, 1000, 800}, two, {1920, 0, 1000, 800}},
      {"maximised stays so", {0, 0, 800, 600, true}, one, {0, 0, 800, 600, true}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(host::sdl::OnScreens(c.stored, c.screens), c.expected) << c.name;
}

TEST(WindowGeometry, TheStoredTextReadsBackAndAnythingElseIsRefused) {
  const WindowGeometry g{-40, 30, 1000, 700, true};
  EXPECT_EQ(host::sdl::GeometryFromText(host::sdl::GeometryText(g)), g);
  for (const std::string bad :
       {"", "{", "[]", "7", R"({"x":1,"y":2,"width":3})", R"({"x":1,"y":2,"width":0,"height":5})",
        R"({"x":"1","y":2,"width":3,"height":4})", R"({"x":1,"y":2,"width":3,"height":4e9})",
        R"({"x":1,"y":2,"width":3,"height":-4})"})
    EXPECT_EQ(host::sdl::GeometryFromText(bad), std::nullopt) << bad;
}

}  // namespace
