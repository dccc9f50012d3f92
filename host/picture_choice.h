#pragma once
// Which of a sprite's painted pictures a drawing backend copies for a size: the one painted
// at exactly that size, or, while the sprite is still changing size (a card growing as it is
// picked up), the nearest within a factor of two, drawn scaled, until the size settles and
// is painted. Backends keep their pictures as records with `width` and `height`.

#include <cmath>
#include <vector>

namespace host {

template <class Picture>
struct PictureChoice {
  Picture* exact = nullptr;  // painted at width × height
  Picture* near = nullptr;   // the nearest in width that may be drawn scaled
};

template <class Picture>
PictureChoice<Picture> ChoosePicture(std::vector<Picture>& pictures, int width, int height) {
  PictureChoice<Picture> choice;
  for (Picture& p : pictures) {
    if (p.width == width && p.height == height) choice.exact = &p;
    const bool fits = p.width <= 2 * width + 1 && p.height <= 2 * height + 1 &&
                      2 * p.width + 1 >= width && 2 * p.height + 1 >= height;
    if (fits && (!choice.near || std::abs(p.width - width) < std::abs(choice.near->width - width)))
      choice.near = &p;
  }
  return choice;
}

}  // namespace host
