#include "assets/art/sprite_painter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "assets/art/card_painter.h"
#include "assets/art/ui_painter.h"
#include "host/resources.h"

namespace assets {
namespace {

constexpr std::array<const char*, 4> kSuitNames = {"clubs", "diamonds", "hearts", "spades"};
constexpr std::array<Suit, 4> kSuits = {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades};
constexpr std::array<const char*, 13> kRankNames = {"Ace",  "Two",   "Three", "Four", "Five",
                                                    "Six",  "Seven", "Eight", "Nine", "Ten",
                                                    "Jack", "Queen", "King"};
constexpr int kMaxSide = 4096;

std::string FacePath(int suit, int rank, const char* folder = "Cards/") {
  std::string s = kSuitNames[suit];
  return folder + s + "/" + s + "_" + kRankNames[rank - 1];
}

// Clubs and diamonds, the suits whose ink the four-colour deck changes.
bool FourColourSuit(int suit) {
  return kSuits[suit] == Suit::Clubs || kSuits[suit] == Suit::Diamonds;
}

// Any request, even a broken one (NaN, huge, negative), becomes a sane pixel count.
int Side(float v) {
  if (!(v >= 1)) return 1;
  return int(std::lround(std::min(v, float(kMaxSide))));
}

}  // namespace

std::vector<std::string> FourColourSpritePaths() {
  std::vector<std::string> out;
  for (int s = 0; s < 4; ++s)
    for (int r = 1; r <= 13 && FourColourSuit(s); ++r)
      out.push_back(FacePath(s, r, kFourColourFolder));
  return out;
}

std::vector<std::string> CardSpritePaths() {
  std::vector<std::string> out;
  for (int s = 0; s < 4; ++s)
    for (int r = 1; r <= 13; ++r) out.push_back(FacePath(s, r));
  out.push_back(kCardBackPath);
  return out;
}

std::shared_ptr<const host::PixelImage> PaintGeneratedSprite(const host::Sprite& sprite) {
  int w = Side(sprite.size.x), h = Side(sprite.size.y);
  if (sprite.path == kCardBackPath) return PaintCardBack(w, h);
  for (int s = 0; s < 4; ++s)
    for (int r = 1; r <= 13; ++r)
      if (sprite.path == FacePath(s, r)) return PaintCardFace(kSuits[s], r, w, h);
  for (int s = 0; s < 4; ++s)
    for (int r = 1; r <= 13 && FourColourSuit(s); ++r)
      if (sprite.path == FacePath(s, r, kFourColourFolder))
        return PaintCardFace(kSuits[s], r, w, h, true);
  return PaintUiSprite(sprite.path, w, h);
}

void RegisterGeneratedArt() {
  host::Resources::SetSpritePainter(PaintGeneratedSprite);
  for (const UiSprite& s : UiSprites()) host::Resources::RegisterSprite(s.path, s.size);
}

}  // namespace assets
