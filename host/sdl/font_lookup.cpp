#include "host/sdl/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <vector>

namespace host::sdl {
namespace {

constexpr const char* kGameFamily = "DejaVu Sans";
constexpr const char* kJapaneseFamily = "IPAPGothic";
// A kana, a hangul syllable and a Han character: a font with all three serves every CJK
// text the game shows.
constexpr uint32_t kKana = 0x3042, kHangul = 0xAC00, kHan = 0x6F22;
// Syllables a partial Hangul set tends to lack (한, 국, 게, 임, 뽑).
const std::vector<uint32_t> kKoreanSample = {0xD55C, 0xAD6D, 0xAC8C, 0xC784, 0xBF51};

// The first scalable font in fontconfig's order of preference for the query that has every
// code point asked for; empty when none has. (A plain match would return the nearest
// family even when it lacks the glyphs, so the sorted list is walked instead.)
// Fontconfig's configuration lives from the first look-up to the end of the process, and
// is handed back then, so that leak checkers see a clean exit.
bool Ready() {
  static const bool ready = [] {
    if (!FcInit()) return false;
    std::atexit(FcFini);
    return true;
  }();
  return ready;
}

std::string Match(const char* family, bool bold, const char* lang,
                  const std::vector<uint32_t>& codePoints) {
  if (!Ready()) return "";
  FcPattern* pattern = FcPatternCreate();
  if (family) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  if (lang) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
  std::string file;
  for (int i = 0; sorted && i < sorted->nfont && file.empty(); ++i) {
    FcPattern* font = sorted->fonts[i];
    FcBool scalable = FcFalse;
    FcCharSet* has = nullptr;
    FcChar8* path = nullptr;
    if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable) continue;
    if (!codePoints.empty() && FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch)
      continue;
    bool covers = true;
    for (uint32_t cp : codePoints) covers = covers && FcCharSetHasChar(has, cp);
    if (covers && FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch)
      file = reinterpret_cast<const char*>(path);
  }
  if (sorted) FcFontSetDestroy(sorted);
  FcPatternDestroy(pattern);
  return file;
}

}  // namespace

FontFiles SystemFontFiles() {
  FontFiles f;
  f.regular = Match(kGameFamily, false, nullptr, {});
  f.bold = Match(kGameFamily, true, nullptr, {});
  f.fallback = Match("sans-serif", false, "ja", {kKana, kHangul, kHan});
  // A font for Japanese alone (or Korean alone) is better than none.
  if (f.fallback.empty()) f.fallback = Match("sans-serif", false, "ja", {kKana});
  if (f.fallback.empty()) f.fallback = Match("sans-serif", false, "ko", {kHangul});
  f.korean = Match("sans-serif", false, "ko", kKoreanSample);
  f.koreanBold = Match("sans-serif", true, "ko", kKoreanSample);
  // Proportional kana read better in a line than the fixed-width forms.
  f.japanese = Match(kJapaneseFamily, false, "ja", {kKana, kHan});
  return f;
}

bool IsJapanese(uint32_t cp) {
  return (cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0x31F0 && cp <= 0x31FF) ||
         (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

bool IsHangul(uint32_t cp) {
  return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) ||
         (cp >= 0xA960 && cp <= 0xA97F) || (cp >= 0xAC00 && cp <= 0xD7FF);
}

std::string FontFileWithGlyph(uint32_t codePoint, bool bold) {
  return Match("sans-serif", bold, nullptr, {codePoint});
}

}  // namespace host::sdl
