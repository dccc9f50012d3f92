#pragma once
// Text rendered with the fonts fontconfig finds: the game's face, its CJK fallback, and for
// any other glyph the face lacks, a font that has it. Lines are rendered white at the
// exact pixel size they are shown at and tinted when drawn; results are cached.

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/sdl/font_lookup.h"
#include "host/text_fit.h"

namespace host::sdl {

class TextTextures {
 public:
  struct Line {
    SDL_Texture* texture = nullptr;  // null for an empty line
    int width = 0, height = 0;
  };
  struct Block {
    std::vector<Line> lines;
    int lineHeight = 0;
  };

  explicit TextTextures(SDL_Renderer* renderer, FontFiles files = SystemFontFiles());
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  // The text laid out in its box as FitText does, rendered. Null when no font could be
  // opened.
  const Block* Get(const std::string& text, int pixelSize, bool bold, int maxWidth,
                   int maxHeight = 0);
  // The lines and size the text is drawn at in a box of maxWidth x maxHeight pixels (no
  // bound when 0); needs no renderer. Empty when no font could be opened.
  FittedText Fit(const std::string& text, int pixelSize, bool bold, int maxWidth, int maxHeight);
  // A line's width and the distance between lines at a pixel size; 0 without fonts.
  int Width(const std::string& line, int pixelSize, bool bold);
  int LineSkip(int pixelSize, bool bold);
  // The code points of the text that no font draws (each once, in order): they would show
  // as the face's missing-glyph box. Line breaks are no glyphs.
  std::vector<uint32_t> MissingGlyphs(const std::string& text, int pixelSize, bool bold);
  // The font file a code point is drawn from; empty when none has it.
  std::string FontFileFor(uint32_t codePoint, int pixelSize, bool bold);
  void EndFrame();

 private:
  struct Fonts {
    TTF_Font* main = nullptr;
    TTF_Font* fallback = nullptr;
    TTF_Font* korean = nullptr;
    TTF_Font* japanese = nullptr;
    int pixelSize = 0;
    bool bold = false;
  };
  struct Run {  // a stretch of a line drawn in one font
    TTF_Font* font;
    std::string text;
  };
  struct Cached {
    Block block;
    uint64_t lastUsed = 0;
  };
  Fonts FontsAt(int pixelSize, bool bold);
  // The font a code point is drawn with: the face, else the Korean font for Korean and the
  // Japanese font for Japanese, else the fallback, else another font found for that glyph; null
  // when none has it.
  TTF_Font* FontWithGlyph(uint32_t codePoint, const Fonts& fonts);
  // The same, with the face's missing glyph when none has it.
  TTF_Font* FontFor(uint32_t codePoint, const Fonts& fonts);
  std::vector<Run> SplitRuns(const std::string& line, const Fonts& fonts);
  int MeasureLine(const std::string& line, const Fonts& fonts);
  SDL_Surface* RenderLine(const std::string& line, const Fonts& fonts);
  Block Render(const std::string& text, int pixelSize, bool bold, int maxWidth, int maxHeight);
  void Free(Block& block);

  SDL_Renderer* renderer_;
  FontFiles files_;
  bool ready_ = false;
  bool reported_ = false;
  std::map<std::pair<int, bool>, Fonts> fonts_;
  // Glyphs neither font has: the file found for each code point ("" when none has it), and
  // those files opened at (file, pixel size).
  std::map<uint32_t, std::string> glyphFiles_;
  std::map<std::pair<std::string, int>, TTF_Font*> glyphFonts_;
  // Which file each open font came from.
  std::map<TTF_Font*, std::string> fontFiles_;
  std::map<std::string, Cached> cache_;
  uint64_t frame_ = 0;
};

}  // namespace host::sdl
