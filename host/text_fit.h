#pragma once
// How a label's text is laid out in its box, the same in every backend: the lines as
// written, each broken further where it is too wide, and only then a smaller size, never
// below kMinTextScale of the label's own. A language whose words run longer than English
// gets a second line, not a text too small to read.

#include <functional>
#include <string>
#include <vector>

namespace host {

// The smallest share of its size a label's text shrinks to.
inline constexpr float kMinTextScale = 0.7f;

struct FittedText {
  int pixelSize = 0;
  std::vector<std::string> lines;
  // False when the text overflows its box even at the smallest size; it is then drawn at
  // that size all the same, since a text too small to read helps nobody.
  bool fits = true;
};

struct TextMetrics {
  // The width of a line of text at a pixel size.
  std::function<int(const std::string& line, int pixelSize)> width;
  // The distance from one line to the next at a pixel size.
  std::function<int(int pixelSize)> lineSkip;
};

// The text (lines split at '\n') at pixelSize in a box of maxWidth x maxHeight pixels; a
// bound of 0 or less is no bound.
FittedText FitText(const std::string& text, int pixelSize, int maxWidth, int maxHeight,
                   const TextMetrics& metrics);

// The text's lines broken where they are wider than maxWidth: at spaces, and between the
// characters of Japanese, which has none, keeping its closing marks with the character
// before them. A word wider than the box stays whole on a line of its own.
std::vector<std::string> WrapLines(const std::string& text, int maxWidth,
                                   const std::function<int(const std::string&)>& width);

}  // namespace host
