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
  std::string fallback;  // the CJK font: covers Japanese and Chinese (and Korean when it can)
  // A font made for Korean, asked for by language: a CJK font may hold only some of the
  // syllables, and Korean text drawn half in one font and half in another looks broken.
  std::string korean;
  std::string koreanBold;
  // A font made for Japanese: the CJK fallback draws kanji in their Chinese forms.
  std::string japanese;
};

// Whether the code point is a Korean letter or syllable.
bool IsHangul(uint32_t codePoint);

// Whether the code point is Japanese script: kana, kanji, or the punctuation and
// full-width forms set with them.
bool IsJapanese(uint32_t codePoint);

// What fontconfig picks for the game's text on this system; empty names where it has
// nothing scalable to offer.
FontFiles SystemFontFiles();

// A scalable font file that has a glyph for the code point (bold preferred when asked);
// empty when no installed font has one.
std::string FontFileWithGlyph(uint32_t codePoint, bool bold);

}  // namespace host::sdl
