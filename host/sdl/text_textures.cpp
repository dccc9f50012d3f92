#include "host/sdl/text_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "host/log.h"
#include "host/utf8.h"

namespace host::sdl {
namespace {

constexpr uint64_t kEvictAfterFrames = 600;
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 400;

std::string CodePointName(uint32_t cp) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
  return name;
}

}  // namespace

TextTextures::TextTextures(SDL_Renderer* renderer, FontFiles files)
    : renderer_(renderer), files_(std::move(files)) {
  ready_ = TTF_WasInit() || TTF_Init() == 0;
  if (!ready_) Log::Error(std::string("Text is not drawn: ") + TTF_GetError());
}

TextTextures::~TextTextures() {
  for (auto& [key, c] : cache_) Free(c.block);
  for (auto& [key, f] : fonts_) {
    if (f.main) TTF_CloseFont(f.main);
    if (f.fallback) TTF_CloseFont(f.fallback);
    if (f.korean) TTF_CloseFont(f.korean);
    if (f.japanese) TTF_CloseFont(f.japanese);
  }
  for (auto& [key, font] : glyphFonts_)
    if (font) TTF_CloseFont(font);
}

TextTextures::Fonts TextTextures::FontsAt(int pixelSize, bool bold) {
  auto key = std::make_pair(pixelSize, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  Fonts f{.pixelSize = pixelSize, .bold = bold};
  // A script's font without a bold face of its own is emboldened, so that a bold label's
  // Japanese looks as heavy as its Latin.
  auto open = [this, pixelSize, bold](const std::string& file) {
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) return font;
    fontFiles_[font] = file;
    const char* style = TTF_FontFaceStyleName(font);
    if (bold && !(style && std::strstr(style, "Bold"))) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    return font;
  };
  f.main = open(bold ? files_.bold : files_.regular);
  if (!f.main && bold) f.main = open(files_.regular);
  f.fallback = open(files_.fallback);
  f.korean = open(bold && !files_.koreanBold.empty() ? files_.koreanBold : files_.korean);
  f.japanese = open(files_.japanese);
  if (!f.main) f.main = std::exchange(f.fallback, nullptr);
  if (!f.main && !reported_) {
    reported_ = true;
    Log::Error("Text is not drawn: no font could be opened (fontconfig found '" + files_.regular +
               "')");
  }
  fonts_[key] = f;
  return f;
}

TTF_Font* TextTextures::FontWithGlyph(uint32_t cp, const Fonts& fonts) {
  if (cp <= 0x7F || TTF_GlyphIsProvided32(fonts.main, cp)) return fonts.main;
  if (fonts.korean && IsHangul(cp) && TTF_GlyphIsProvided32(fonts.korean, cp)) return fonts.korean;
  if (fonts.japanese && IsJapanese(cp) && TTF_GlyphIsProvided32(fonts.japanese, cp))
    return fonts.japanese;
  if (fonts.fallback && TTF_GlyphIsProvided32(fonts.fallback, cp)) return fonts.fallback;
  if (fonts.korean && TTF_GlyphIsProvided32(fonts.korean, cp)) return fonts.korean;
  auto file = glyphFiles_.find(cp);
  if (file == glyphFiles_.end()) {
    file = glyphFiles_.emplace(cp, FontFileWithGlyph(cp, fonts.bold)).first;
    if (file->second.empty())
      Log::Error("Text: no installed font has a glyph for " + CodePointName(cp));
  }
  if (file->second.empty()) return nullptr;
  auto key = std::make_pair(file->second, fonts.pixelSize);
  auto open = glyphFonts_.find(key);
  if (open == glyphFonts_.end()) {
    TTF_Font* font = TTF_OpenFont(file->second.c_str(), fonts.pixelSize);
    if (font) fontFiles_[font] = file->second;
    open = glyphFonts_.emplace(key, font).first;
  }
  return open->second;
}

TTF_Font* TextTextures::FontFor(uint32_t cp, const Fonts& fonts) {
  TTF_Font* font = FontWithGlyph(cp, fonts);
  return font ? font : fonts.main;  // no font has it: the face's missing glyph
}

std::vector<uint32_t> TextTextures::MissingGlyphs(const std::string& text, int pixelSize,
                                                  bool bold) {
  std::vector<uint32_t> missing;
  if (!ready_) return missing;
  const Fonts fonts = FontsAt(pixelSize, bold);
  for (size_t i = 0; i < text.size();) {
    auto [cp, len] = DecodeUtf8(text, i);
    i += len;
    if (cp == '\n' || std::find(missing.begin(), missing.end(), cp) != missing.end()) continue;
    TTF_Font* font = fonts.main ? FontWithGlyph(cp, fonts) : nullptr;
    if (!font || (cp > 0x20 && !TTF_GlyphIsProvided32(font, cp))) missing.push_back(cp);
  }
  return missing;
}

std::string TextTextures::FontFileFor(uint32_t cp, int pixelSize, bool bold) {
  if (!ready_) return "";
  const Fonts fonts = FontsAt(pixelSize, bold);
  TTF_Font* font = fonts.main ? FontWithGlyph(cp, fonts) : nullptr;
  auto it = font ? fontFiles_.find(font) : fontFiles_.end();
  return it == fontFiles_.end() ? "" : it->second;
}

std::vector<TextTextures::Run> TextTextures::SplitRuns(const std::string& line,
                                                       const Fonts& fonts) {
  std::vector<Run> runs;
  for (size_t i = 0; i < line.size();) {
    auto [cp, len] = DecodeUtf8(line, i);
    TTF_Font* font = FontFor(cp, fonts);
    if (runs.empty() || runs.back().font != font) runs.push_back({font, ""});
    runs.back().text.append(line, i, len);
    i += len;
  }
  return runs;
}

int TextTextures::MeasureLine(const std::string& line, const Fonts& fonts) {
  int total = 0;
  for (const Run& run : SplitRuns(line, fonts)) {
    int w = 0, h = 0;
    TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h);
    total += w;
  }
  return total;
}

SDL_Surface* TextTextures::RenderLine(const std::string& line, const Fonts& fonts) {
  std::vector<SDL_Surface*> parts;
  std::vector<int> lift;
  int width = 0, ascent = TTF_FontAscent(fonts.main), height = 0;
  for (const Run& run : SplitRuns(line, fonts)) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), {255, 255, 255, 255});
    if (!s) continue;
    parts.push_back(s);
    // Runs in another font share the main font's baseline.
    lift.push_back(std::max(0, ascent - TTF_FontAscent(run.font)));
    width += s->w;
    height = std::max(height, lift.back() + s->h);
  }
  SDL_Surface* out = nullptr;
  if (width > 0 && height > 0) {
    out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) SDL_FillRect(out, nullptr, 0x00FFFFFF);
  }
  int x = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (out) {
      SDL_Rect at{x, lift[i], parts[i]->w, parts[i]->h};
      SDL_SetSurfaceBlendMode(parts[i], SDL_BLENDMODE_NONE);
      SDL_BlitSurface(parts[i], nullptr, out, &at);
    }
    x += parts[i]->w;
    SDL_FreeSurface(parts[i]);
  }
  return out;
}

FittedText TextTextures::Fit(const std::string& text, int pixelSize, bool bold, int maxWidth,
                             int maxHeight) {
  if (!ready_) return {};
  const Fonts fonts = FontsAt(pixelSize, bold);
  if (!fonts.main) return {};
  // Measured at the label's own size and scaled: a smaller size is opened only to draw
  // with, not for every size tried. Hinting can widen a smaller size's line by a few
  // percent, which the scaled width allows for.
  const int skip = TTF_FontLineSkip(fonts.main);
  const TextMetrics metrics{
      .width =
          [&](const std::string& line, int size) {
            const int own = MeasureLine(line, fonts);
            return size == pixelSize ? own
                                     : static_cast<int>(std::ceil(own * 1.04 * size / pixelSize));
          },
      .lineSkip = [&](int size) { return skip * size / pixelSize; }};
  return FitText(text, pixelSize, maxWidth, maxHeight, metrics);
}

int TextTextures::Width(const std::string& line, int pixelSize, bool bold) {
  const Fonts fonts = ready_ ? FontsAt(pixelSize, bold) : Fonts{};
  return fonts.main ? MeasureLine(line, fonts) : 0;
}

int TextTextures::LineSkip(int pixelSize, bool bold) {
  const Fonts fonts = ready_ ? FontsAt(pixelSize, bold) : Fonts{};
  return fonts.main ? TTF_FontLineSkip(fonts.main) : 0;
}

TextTextures::Block TextTextures::Render(const std::string& text, int pixelSize, bool bold,
                                         int maxWidth, int maxHeight) {
  Block block;
  const FittedText fitted = Fit(text, pixelSize, bold, maxWidth, maxHeight);
  const Fonts fonts = FontsAt(std::max(kMinPixelSize, fitted.pixelSize), bold);
  if (!fonts.main) return block;
  const std::vector<std::string>& lines = fitted.lines;
  block.lineHeight = TTF_FontLineSkip(fonts.main);
  for (const auto& l : lines) {
    Line line;
    if (SDL_Surface* s = l.empty() ? nullptr : RenderLine(l, fonts)) {
      line.texture = SDL_CreateTextureFromSurface(renderer_, s);
      line.width = s->w;
      line.height = s->h;
      SDL_FreeSurface(s);
      if (line.texture) {
        SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(line.texture, SDL_ScaleModeLinear);
      }
    }
    block.lines.push_back(line);
  }
  return block;
}

const TextTextures::Block* TextTextures::Get(const std::string& text, int pixelSize, bool bold,
                                             int maxWidth, int maxHeight) {
  if (!ready_) return nullptr;
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(maxWidth) +
                    'x' + std::to_string(maxHeight) + '\n' + text;
  auto it = cache_.find(key);
  if (it == cache_.end())
    it = cache_.emplace(key, Cached{Render(text, pixelSize, bold, maxWidth, maxHeight)}).first;
  it->second.lastUsed = frame_;
  return it->second.block.lineHeight > 0 ? &it->second.block : nullptr;
}

void TextTextures::Free(Block& block) {
  for (auto& l : block.lines)
    if (l.texture) SDL_DestroyTexture(l.texture);
  block.lines.clear();
}

void TextTextures::EndFrame() {
  ++frame_;
  if (frame_ % 120 != 0) return;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (frame_ - it->second.lastUsed < kEvictAfterFrames) {
      ++it;
      continue;
    }
    Free(it->second.block);
    it = cache_.erase(it);
  }
}

}  // namespace host::sdl
