#pragma once
#include <string>

#include "host/graphic.h"

namespace host {

enum class TextAlign { Left, Center, Right };

// A line (or lines, split at '\n') of text drawn inside the node's rectangle.
class TextLabel : public Graphic {
 public:
  TextLabel() { raycastTarget = false; }
  std::string text;
  float fontSize = 32;  // layout units
  bool bold = false;
  TextAlign align = TextAlign::Center;
};

}  // namespace host
