#pragma once
// The fonts the window draws text with, asked of fontconfig by family and by what a text
// needs (a script's language, a code point), never by fixed paths: a system with other
// fonts, or fonts elsewhere, still draws every text it has glyphs for.

#include <cstdint>
#include <string>

namespace host::sdl {

struct FontFiles {
  std::string regular;   // the game's face: DejaVu Sans, or the system's sans-serif
  std::string bold;      // the same, bold
  std::string fallback;  // the CJK font: covers Japanese, Korean and Chinese
};

// What fontconfig picks for the game's text on this system; empty names where it has
// nothing scalable to offer.
FontFiles SystemFontFiles();

// A scalable font file that has a glyph for the code point (bold preferred when asked);
// empty when no installed font has one.
std::string FontFileWithGlyph(uint32_t codePoint, bool bold);

}  // namespace host::sdl
