#pragma once
// Text rendered with the system's DejaVu fonts, falling back to Droid Sans Fallback for
// the glyphs DejaVu lacks (Japanese, Korean, Chinese). Lines are rendered white at the
// exact pixel size they are shown at and tinted when drawn; results are cached.

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace host::sdl {

struct FontFiles {
  std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  std::string fallback = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
};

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

  TextTextures(SDL_Renderer* renderer, FontFiles files = {});
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  // The text's lines ('\n' splits them) at the pixel size, shrunk until the widest line
  // fits maxWidth (when > 0). Null when no font could be opened.
  const Block* Get(const std::string& text, int pixelSize, bool bold, int maxWidth);
  void EndFrame();

 private:
  struct Fonts {
    TTF_Font* main = nullptr;
    TTF_Font* fallback = nullptr;
  };
  struct Cached {
    Block block;
    uint64_t lastUsed = 0;
  };
  Fonts FontsAt(int pixelSize, bool bold);
  int MeasureLine(const std::string& line, const Fonts& fonts);
  SDL_Surface* RenderLine(const std::string& line, const Fonts& fonts);
  Block Render(const std::string& text, int pixelSize, bool bold, int maxWidth);
  void Free(Block& block);

  SDL_Renderer* renderer_;
  FontFiles files_;
  bool ready_ = false;
  bool reported_ = false;
  std::map<std::pair<int, bool>, Fonts> fonts_;
  std::map<std::string, Cached> cache_;
  uint64_t frame_ = 0;
};

}  // namespace host::sdl
