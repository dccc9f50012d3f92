#include "host/text_fit.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "host/utf8.h"

namespace host {
namespace {

// Scripts written without spaces, where a line may break between any two characters.
bool BreaksBetweenCharacters(uint32_t cp) {
  return (cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
         (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Marks that never begin a line (closing brackets and stops, small kana, the long-vowel
// mark) and those that never end one (opening brackets).
bool NeverStartsALine(uint32_t cp) {
  constexpr std::u32string_view kClosing =
      U"、。，．）」』】〕〉》！？：；ー…‥ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ・"
      U"!?),.:;";
  return kClosing.find(static_cast<char32_t>(cp)) != std::u32string_view::npos;
}
bool NeverEndsALine(uint32_t cp) {
  constexpr std::u32string_view kOpening = U"（「『【〔〈《(";
  return kOpening.find(static_cast<char32_t>(cp)) != std::u32string_view::npos;
}

// A stretch of a paragraph that is never broken inside, and whether a space stood before
// it (dropped where the line breaks).
struct Piece {
  std::string text;
  bool spaceBefore = false;
};

std::vector<Piece> PiecesOf(const std::string& paragraph) {
  std::vector<Piece> pieces(1);
  bool pendingSpace = false;
  uint32_t previous = 0;
  for (size_t i = 0; i < paragraph.size();) {
    const auto [cp, len] = DecodeUtf8(paragraph, i);
    if (cp == ' ') {
      pendingSpace = true;
    } else {
      const bool breakHere =
          !pieces.back().text.empty() &&
          (pendingSpace || ((BreaksBetweenCharacters(cp) || BreaksBetweenCharacters(previous)) &&
                            !NeverStartsALine(cp) && !NeverEndsALine(previous)));
      if (breakHere) pieces.push_back({"", pendingSpace});
      pieces.back().text.append(paragraph, i, len);
      pendingSpace = false;
      previous = cp;
    }
    i += len;
  }
  return pieces;
}

std::vector<std::string> SplitParagraphs(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  return lines;
}

}  // namespace

std::vector<std::string> WrapLines(const std::string& text, int maxWidth,
                                   const std::function<int(const std::string&)>& width) {
  std::vector<std::string> out;
  for (const std::string& paragraph : SplitParagraphs(text)) {
    if (maxWidth <= 0 || width(paragraph) <= maxWidth) {
      out.push_back(paragraph);
      continue;
    }
    std::string line;
    for (const Piece& piece : PiecesOf(paragraph)) {
      if (line.empty()) {
        line = piece.text;
        continue;
      }
      std::string longer = line + (piece.spaceBefore ? " " : "") + piece.text;
      if (width(longer) <= maxWidth) {
        line = std::move(longer);
      } else {
        out.push_back(std::move(line));
        line = piece.text;
      }
    }
    out.push_back(std::move(line));
  }
  return out;
}

FittedText FitText(const std::string& text, int pixelSize, int maxWidth, int maxHeight,
                   const TextMetrics& metrics) {
  const int smallest = std::max(1, static_cast<int>(std::ceil(pixelSize * kMinTextScale)));
  // Steps of about 4 % of the size: finer than the eye tells apart, and few enough that a
  // label is laid out in a handful of measurements.
  const int step = std::max(1, pixelSize / 25);
  FittedText fitted;
  for (int size = pixelSize;; size = std::max(smallest, size - step)) {
    const auto width = [&](const std::string& line) { return metrics.width(line, size); };
    fitted.pixelSize = size;
    fitted.lines = WrapLines(text, maxWidth, width);
    const bool narrow =
        maxWidth <= 0 || std::all_of(fitted.lines.begin(), fitted.lines.end(),
                                     [&](const std::string& l) { return width(l) <= maxWidth; });
    const bool low = maxHeight <= 0 ||
                     metrics.lineSkip(size) * static_cast<int>(fitted.lines.size()) <= maxHeight;
    fitted.fits = narrow && low;
    if (fitted.fits || size == smallest) return fitted;
  }
}

}  // namespace host
