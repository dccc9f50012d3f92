// Every text of every language draws with real glyphs: each letter comes from a font that
// has it, and what it draws is not that font's missing-glyph box. Korean is drawn from one
// font, not pieced together from several.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "host/sdl/font_lookup.h"
#include "host/sdl/text_textures.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPixels = 32;
// A code point no font draws: what it renders as is the font's missing-glyph box.
constexpr uint32_t kNoGlyph = 0x10FFFD;

std::set<uint32_t> CodePoints(const std::string& s) {
  std::set<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    uint32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (size_t k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    out.insert(cp);
    i += len;
  }
  return out;
}

// The glyph's pixels as drawn by the font; empty when it draws nothing.
std::string Drawn(TTF_Font* font, uint32_t cp) {
  SDL_Surface* s = TTF_RenderGlyph32_Blended(font, cp, {255, 255, 255, 255});
  if (!s) return "";
  std::string pixels = std::to_string(s->w) + "x" + std::to_string(s->h) + ":";
  for (int y = 0; y < s->h; ++y)
    pixels.append(static_cast<const char*>(s->pixels) + y * s->pitch,
                  static_cast<size_t>(s->w) * 4);
  SDL_FreeSurface(s);
  return pixels;
}

class LocaleGlyphs : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_TRUE(renderer_) << SDL_GetError();
    text_ = std::make_unique<host::sdl::TextTextures>(renderer_);
    const fs::path file =
        fs::path(UPTURN_SOURCE_DIR) / "assets" / (std::string("locale_") + GetParam() + ".json");
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    const nlohmann::json locale = nlohmann::json::parse(in);
    std::ostringstream all;
    for (const auto& item : locale["items"]) all << item["value"].get<std::string>() << '\n';
    texts_ = all.str();
    ASSERT_GT(texts_.size(), 200u);
  }
  void TearDown() override {
    text_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    for (auto& [file, font] : opened_) TTF_CloseFont(font);
  }
  TTF_Font* Open(const std::string& file) {
    auto it = opened_.find(file);
    if (it == opened_.end()) it = opened_.emplace(file, TTF_OpenFont(file.c_str(), kPixels)).first;
    return it->second;
  }
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<host::sdl::TextTextures> text_;
  std::string texts_;
  std::map<std::string, TTF_Font*> opened_;
};

TEST_P(LocaleGlyphs, EveryLetterDrawsARealGlyph) {
  for (bool bold : {false, true}) {
    SCOPED_TRACE(bold ? "bold" : "regular");
    const std::vector<uint32_t> missing = text_->MissingGlyphs(texts_, kPixels, bold);
    std::ostringstream list;
    for (uint32_t cp : missing) list << " U+" << std::hex << std::uppercase << cp;
    EXPECT_TRUE(missing.empty()) << "no font draws" << list.str();
    for (uint32_t cp : CodePoints(texts_)) {
      if (cp <= 0x20 || cp == 0xA0 || cp == 0x3000) continue;  // spaces draw nothing by right
      const std::string file = text_->FontFileFor(cp, kPixels, bold);
      ASSERT_FALSE(file.empty()) << "U+" << std::hex << cp;
      TTF_Font* font = Open(file);
      ASSERT_TRUE(font) << file;
      const std::string glyph = Drawn(font, cp);
      EXPECT_NE(glyph.find(':') + 1, glyph.size())
          << "U+" << std::hex << cp << " draws nothing in " << file;
      EXPECT_NE(glyph, Drawn(font, kNoGlyph))
          << "U+" << std::hex << cp << " is the missing-glyph box of " << file;
    }
  }
}

TEST_P(LocaleGlyphs, KoreanComesFromOneKoreanFont) {
  std::set<std::string> files;
  for (uint32_t cp : CodePoints(texts_))
    if (host::sdl::IsHangul(cp)) files.insert(text_->FontFileFor(cp, kPixels, true));
  if (std::string(GetParam()) != "kr") {
    EXPECT_TRUE(files.empty());
    return;
  }
  ASSERT_EQ(files.size(), 1u) << "Korean pieced together from several fonts";
  EXPECT_EQ(*files.begin(), host::sdl::SystemFontFiles().koreanBold);
}

// Kanji drawn by a Chinese-oriented font take their Chinese forms: Japanese text comes from
// the font made for it, whatever else the system has.
TEST_P(LocaleGlyphs, JapaneseComesFromTheJapaneseFont) {
  const std::string japanese = host::sdl::SystemFontFiles().japanese;
  ASSERT_FALSE(japanese.empty()) << "no Japanese font is installed";
  size_t seen = 0;
  for (uint32_t cp : CodePoints(texts_)) {
    if (!host::sdl::IsJapanese(cp) || cp == 0x3000) continue;
    ++seen;
    EXPECT_EQ(text_->FontFileFor(cp, kPixels, false), japanese) << "U+" << std::hex << cp;
  }
  EXPECT_EQ(seen > 0, std::string(GetParam()) == "jp");
}

INSTANTIATE_TEST_SUITE_P(Languages, LocaleGlyphs,
                         testing::Values("en", "fr", "de", "es", "tr", "id", "it", "jp", "kr", "pt",
                                         "ru"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
