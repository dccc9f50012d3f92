#include "assets/art/card_painter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "assets/art/rank_glyphs.h"

namespace assets {
namespace {

bool IsRed(Suit s) {
  return s == Suit::Hearts || s == Suit::Diamonds;
}

// Geometry shared by every part of one card, in pixels, and its inks.
struct Card {
  float w, h;
  bool fourColour = false;
  // A four-colour deck prints clubs green and diamonds blue; the others keep red and black.
  Rgba Ink(Suit s) const {
    if (fourColour && s == Suit::Clubs) return Hex(kSuitGreen);
    if (fourColour && s == Suit::Diamonds) return Hex(kSuitBlue);
    return Hex(IsRed(s) ? kSuitRed : kSuitBlack);
  }
  P centre() const { return {w / 2, h / 2}; }
  float radius() const { return std::max(2.f, 0.075f * w); }
  Sdf outline() const {
    return [w = w, h = h, r = radius()](P p) { return RoundRect(p, {0, 0, w, h}, r); };
  }
};

// Draws a shape and its copy turned half around the card centre (the card's lower half).
void Twice(Canvas& c, const Card& card, const Sdf& shape, const Box& box, const Paint& paint) {
  c.Fill(shape, box, paint);
  P o = card.centre();
  c.Fill(HalfTurn(shape, o), HalfTurn(box, o), [paint, o](P p) {
    return paint(P{2 * o.x - p.x, 2 * o.y - p.y});
  });
}
void Twice(Canvas& c, const Card& card, const Sdf& shape, const Box& box, Rgba color) {
  Twice(c, card, shape, box, [color](P) { return color; });
}

// A pip's ink, slightly lighter towards its top so it does not look flat.
Paint InkPaint(const Card& card, Suit suit, float top, float bottom) {
  Rgba ink = card.Ink(suit);
  Rgba light = Mix(ink, Hex(0xffffff), IsRed(suit) ? 0.16f : 0.22f);
  return [=](P p) { return Mix(light, ink, std::clamp((p.y - top) / (bottom - top), 0.f, 1.f)); };
}

void Pip(Canvas& c, const Card& card, Suit suit, P at, float height, bool upsideDown) {
  Box box = PipBox(at, height);
  c.Fill(SuitPip(suit, at, height, upsideDown), box, InkPaint(card, suit, box.y0, box.y1));
}

void PaintBlank(Canvas& c, const Card& card) {
  Rgba top = Hex(kCardWhite), bottom = Hex(0xf3f1ea);
  c.FillAll([=](P p) { return Mix(top, bottom, p.y / card.h); });
}

void PaintBorder(Canvas& c, const Card& card, Rgba color) {
  float width = std::max(1.f, 0.011f * card.w);
  Sdf shape = [o = card.outline(), width](P p) { return std::abs(o(p) + width / 2) - width / 2; };
  c.Fill(shape, {0, 0, card.w, card.h}, color);
}

// The rank in the top-left corner and a small pip in the top-right one, on one line, so that
// a tightly fanned column still shows both; each turned into the opposite corner.
void PaintIndex(Canvas& c, const Card& card, Suit suit, int rank) {
  const Glyph& glyph = RankGlyph(rank);
  float gh = 0.12f * card.w;
  float stroke = 0.15f;
  float column = 0.12f * card.w;  // the index's distance from the card's side
  float gw = glyph.width * gh;
  P topLeft{column - gw / 2, 0.03f * card.w};
  Box box = GlyphBox(glyph, topLeft, gh, stroke);
  Twice(c, card, GlyphShape(glyph, topLeft, gh, stroke), box, card.Ink(suit));
  float ph = 0.11f * card.w;
  P pipAt{card.w - column, topLeft.y + gh / 2};
  Box pipBox = PipBox(pipAt, ph);
  Twice(c, card, SuitPip(suit, pipAt, ph), pipBox, InkPaint(card, suit, pipBox.y0, pipBox.y1));
}

// Classic pip positions: columns left, middle, right; rows as a fraction of the pip field.
struct Spot {
  int column;  // 0 left, 1 middle, 2 right
  float row;   // 0 top … 1 bottom
};
std::vector<Spot> Spots(int rank) {
  std::vector<Spot> s;
  auto pair = [&](float row) {
    s.push_back({0, row});
    s.push_back({2, row});
  };
  switch (rank) {
    case 2:
      s = {{1, 0}, {1, 1}};
      break;
    case 3:
      s = {{1, 0}, {1, 0.5f}, {1, 1}};
      break;
    case 4:
      pair(0), pair(1);
      break;
    case 5:
      pair(0), pair(1), s.push_back({1, 0.5f});
      break;
    case 6:
      pair(0), pair(0.5f), pair(1);
      break;
    case 7:
      pair(0), pair(0.5f), pair(1), s.push_back({1, 0.25f});
      break;
    case 8:
      pair(0), pair(0.5f), pair(1), s.push_back({1, 0.25f}), s.push_back({1, 0.75f});
      break;
    case 9:
      pair(0), pair(1 / 3.f), pair(2 / 3.f), pair(1), s.push_back({1, 0.5f});
      break;
    case 10:
      pair(0), pair(1 / 3.f), pair(2 / 3.f), pair(1);
      s.push_back({1, 1 / 6.f}), s.push_back({1, 5 / 6.f});
      break;
    default:
      break;
  }
  return s;
}

void PaintNumberPips(Canvas& c, const Card& card, Suit suit, int rank) {
  float columns[3] = {0.335f * card.w, 0.5f * card.w, 0.665f * card.w};
  float top = 0.2f * card.h, bottom = 0.8f * card.h;
  // Nine and ten have four rows and a middle column; their pips are smaller to keep apart.
  float size = rank >= 9 ? 0.165f : rank >= 7 ? 0.18f : 0.19f;
  float height = std::min(size * card.w, (bottom - top) * 0.3f);
  for (Spot s : Spots(rank)) {
    P at{columns[s.column], top + (bottom - top) * s.row};
    Pip(c, card, suit, at, height, s.row > 0.5f);
  }
}

void PaintAce(Canvas& c, const Card& card, Suit suit) {
  P at = card.centre();
  float height = 0.44f * card.w;
  if (suit == Suit::Spades) {
    // The ace of spades carries the maker's mark: a fine double ring around its pip.
    float r = 0.34f * card.w;
    Rgba ink = Hex(kSuitBlack);
    for (float ring : {r, r - 0.035f * card.w}) {
      float width = std::max(0.8f, 0.008f * card.w);
      c.Fill([=](P p) { return std::abs(Circle(p, at, ring)) - width / 2; },
             {at.x - r - 2, at.y - r - 2, at.x + r + 2, at.y + r + 2}, ink);
    }
    height = 0.5f * card.w;
  }
  Pip(c, card, suit, at, height, false);
}

// --- court cards: a framed figure, drawn in the top half and turned into the bottom half ---

struct Court {
  Box frame;  // the figure's frame, pixels
  Box half;   // its top half
  Rgba ink, robe, trim, gold, skin, hair, blonde;
  P At(float fx, float fy) const {  // fractions of the top half
    return {half.x0 + (half.x1 - half.x0) * fx, half.y0 + (half.y1 - half.y0) * fy};
  }
  float U(float f) const { return (half.x1 - half.x0) * f; }  // a length as a fraction of width
};

Court MakeCourt(const Card& card, Suit suit) {
  Court k;
  k.frame = {0.235f * card.w, 0.075f * card.w, 0.765f * card.w, card.h - 0.075f * card.w};
  k.half = {k.frame.x0, k.frame.y0, k.frame.x1, card.h / 2};
  bool red = IsRed(suit);
  k.ink = Hex(kSuitBlack);
  k.robe = Hex(red ? kSuitRed : 0x2b4c8c);
  k.trim = Hex(red ? 0x2b4c8c : kSuitRed);
  k.gold = Hex(0xe2a822);
  k.skin = Hex(0xf6d9b8);
  k.hair = Hex(0x6b4226);
  k.blonde = Hex(0xd99a3a);
  return k;
}

Box Around(P c, float r) {
  return {c.x - r, c.y - r, c.x + r, c.y + r};
}

// A filled shape with an ink outline around it.
void Inked(Canvas& c, const Card& card, const Court& k, const Sdf& shape, Box box, Rgba fill) {
  float line = std::max(0.7f, 0.009f * card.w);
  Twice(
      c, card, [shape, line](P p) { return shape(p) - line / 2; }, box, k.ink);
  Twice(
      c, card, [shape, line](P p) { return shape(p) + line / 2; }, box, fill);
}

void PaintFrame(Canvas& c, const Card& card, const Court& k) {
  float r = 0.04f * card.w;
  Box f = k.frame;
  Rgba paleTop = Hex(0xfbf3dc), paleMid = Hex(0xf1e2bb);
  c.Fill([=](P p) { return RoundRect(p, f, r); }, f,
         [=](P p) {
           float t = std::abs(p.y - card.h / 2) / (card.h / 2 - f.y0);
           return Mix(paleMid, paleTop, std::clamp(t, 0.f, 1.f));
         });
  float width = std::max(0.8f, 0.01f * card.w);
  for (float inset : {0.f, 0.022f * card.w}) {
    Box b{f.x0 + inset, f.y0 + inset, f.x1 - inset, f.y1 - inset};
    c.Fill([=](P p) { return std::abs(RoundRect(p, b, std::max(r - inset, 1.f))) - width / 2; }, f,
           inset == 0 ? k.ink : k.robe);
  }
  // The diagonal that splits the two heads, as on printed court cards.
  P a{f.x0 + 0.022f * card.w, card.h / 2 + 0.03f * card.w};
  P b{f.x1 - 0.022f * card.w, card.h / 2 - 0.03f * card.w};
  c.Fill([=](P p) { return Segment(p, a, b) - width / 2; }, f, k.robe);
}

void PaintRobe(Canvas& c, const Card& card, const Court& k, Suit suit) {
  std::vector<P> robe = {k.At(0.1f, 0.97f), k.At(0.14f, 0.76f), k.At(0.3f, 0.66f),
                         k.At(0.7f, 0.66f), k.At(0.86f, 0.76f), k.At(0.9f, 0.97f)};
  Box box{k.half.x0, k.half.y0, k.half.x1, k.half.y1};
  Inked(
      c, card, k, [robe](P p) { return Polygon(p, robe); }, box, k.robe);
  // A band of the second colour down the middle, edged in gold.
  std::vector<P> band = {k.At(0.4f, 0.97f), k.At(0.43f, 0.68f), k.At(0.57f, 0.68f),
                         k.At(0.6f, 0.97f)};
  Inked(
      c, card, k, [band](P p) { return Polygon(p, band); }, box, k.trim);
  float gold = k.U(0.03f);
  std::vector<P> collar = {k.At(0.3f, 0.67f), k.At(0.5f, 0.8f), k.At(0.7f, 0.67f)};
  Twice(
      c, card, [collar, gold](P p) { return Polyline(p, collar) - gold; }, box, k.gold);
  // The suit on the chest, on a white medallion.
  P at = k.At(0.5f, 0.8f);
  float r = k.U(0.11f);
  Inked(
      c, card, k, [at, r](P p) { return Circle(p, at, r); }, Around(at, r * 1.2f), Hex(kCardWhite));
  float ph = r * 1.2f;
  Box pb = PipBox(at, ph);
  Twice(c, card, SuitPip(suit, at, ph), pb, InkPaint(card, suit, pb.y0, pb.y1));
}

void PaintFace(Canvas& c, const Card& card, const Court& k, int rank) {
  P head = k.At(0.5f, 0.47f);
  float r = k.U(0.15f);
  if (rank == 12) {  // the queen's hair: a cap over the head and a lock down each side
    Sdf hair = [=](P p) {
      float cap = Circle(p, head - P{0, r * 0.12f}, r * 1.2f);
      for (float side : {-1.f, 1.f}) {
        P at = head + P{side * r * 0.95f, r * 0.35f};
        Box lock{at.x - r * 0.32f, at.y - r * 0.9f, at.x + r * 0.32f, at.y + r * 0.75f};
        cap = std::min(cap, RoundRect(p, lock, r * 0.3f));
      }
      return cap;
    };
    Inked(c, card, k, hair, Around(head, r * 1.8f), k.blonde);
  }
  Inked(
      c, card, k, [=](P p) { return Circle(p, head, r); }, Around(head, r * 1.2f), k.skin);
  if (rank == 13) {  // the king's beard
    Inked(
        c, card, k,
        [=](P p) {
          return std::max(Circle(p, head + P{0, r * 0.15f}, r * 1.02f), head.y + r * 0.25f - p.y);
        },
        Around(head, r * 1.3f), k.hair);
  }
  float eye = std::max(0.6f, r * 0.11f);
  for (float side : {-1.f, 1.f}) {
    P e = head + P{side * r * 0.38f, -r * 0.1f};
    Twice(
        c, card, [=](P p) { return Circle(p, e, eye); }, Around(e, eye * 2), k.ink);
  }
  if (rank != 13) {
    std::vector<P> smile = Arc(head + P{0, r * 0.2f}, r * 0.3f, r * 0.25f, 30, 150, 10);
    float line = std::max(0.5f, r * 0.07f);
    Twice(
        c, card, [=](P p) { return Polyline(p, smile) - line; }, Around(head, r), k.trim);
  }
}

void PaintHeadwear(Canvas& c, const Card& card, const Court& k, int rank) {
  Box box{k.half.x0, k.half.y0, k.half.x1, k.half.y1};
  float y = 0.33f;  // where the headwear sits on the head
  if (rank == 13) {
    std::vector<P> crown = {k.At(0.32f, y),    k.At(0.3f, 0.12f), k.At(0.4f, 0.22f),
                            k.At(0.5f, 0.07f), k.At(0.6f, 0.22f), k.At(0.7f, 0.12f),
                            k.At(0.68f, y)};
    Inked(
        c, card, k, [crown](P p) { return Polygon(p, crown); }, box, k.gold);
    for (float fx : {0.3f, 0.5f, 0.7f}) {
      P at = k.At(fx, fx == 0.5f ? 0.07f : 0.12f);
      float r = k.U(0.035f);
      Inked(
          c, card, k, [=](P p) { return Circle(p, at, r); }, Around(at, r * 1.5f), k.trim);
    }
  } else if (rank == 12) {
    std::vector<P> band = {k.At(0.34f, y), k.At(0.36f, 0.2f), k.At(0.64f, 0.2f), k.At(0.66f, y)};
    Inked(
        c, card, k, [band](P p) { return Polygon(p, band); }, box, k.gold);
    for (float fx : {0.38f, 0.5f, 0.62f}) {
      P at = k.At(fx, 0.18f);
      float r = k.U(fx == 0.5f ? 0.055f : 0.04f);
      Inked(
          c, card, k, [=](P p) { return Circle(p, at, r); }, Around(at, r * 1.5f), k.gold);
    }
    P jewel = k.At(0.5f, 0.27f);
    float jr = k.U(0.03f);
    Inked(
        c, card, k, [=](P p) { return Circle(p, jewel, jr); }, Around(jewel, jr * 2), k.trim);
  } else {
    // The jack's cap with a feather.
    P at = k.At(0.5f, y);
    float rx = k.U(0.22f), ry = k.U(0.14f);
    Inked(
        c, card, k,
        [=](P p) {
          P q{(p.x - at.x) / rx, (p.y - at.y) / ry};
          return std::max(Length(q) - 1, (p.y - at.y) / ry) * std::min(rx, ry);
        },
        Around(at, rx * 1.2f), k.trim);
    std::vector<P> brim = {k.At(0.26f, y), k.At(0.74f, y)};
    float gold = k.U(0.035f);
    Twice(
        c, card, [brim, gold](P p) { return Polyline(p, brim) - gold; }, box, k.gold);
    std::vector<P> feather = Curve(k.At(0.62f, 0.26f), k.At(0.9f, 0.2f), k.At(0.84f, 0.04f));
    float fw = k.U(0.03f);
    Twice(
        c, card, [feather, fw](P p) { return Polyline(p, feather) - fw; }, box, k.robe);
  }
}

// Each court holds its emblem at the side of the figure: the king a sceptre, the queen a
// flower, the jack a spear.
void PaintEmblem(Canvas& c, const Card& card, const Court& k, int rank) {
  Box box{k.half.x0, k.half.y0, k.half.x1, k.half.y1};
  float line = k.U(0.025f);
  P base = k.At(0.16f, 0.95f), tip = k.At(0.16f, rank == 11 ? 0.16f : 0.3f);
  Twice(
      c, card, [=](P p) { return Segment(p, base, tip) - line; }, box, k.ink);
  if (rank == 13) {
    float r = k.U(0.05f);
    Inked(
        c, card, k, [=](P p) { return Circle(p, tip, r); }, Around(tip, r * 1.5f), k.gold);
  } else if (rank == 12) {
    for (int i = 0; i < 5; ++i) {
      float a = i * 72.f * 3.14159f / 180;
      P petal = tip + P{std::cos(a), std::sin(a)} * k.U(0.045f);
      float r = k.U(0.035f);
      Inked(
          c, card, k, [=](P p) { return Circle(p, petal, r); }, Around(petal, r * 1.5f), k.robe);
    }
    float r = k.U(0.025f);
    Twice(
        c, card, [=](P p) { return Circle(p, tip, r); }, Around(tip, r * 1.5f), k.gold);
  } else {
    std::vector<P> head = {tip + P{0, -k.U(0.09f)}, tip + P{k.U(0.045f), k.U(0.02f)},
                           tip + P{-k.U(0.045f), k.U(0.02f)}};
    Inked(
        c, card, k, [head](P p) { return Polygon(p, head); }, box, k.gold);
  }
}

void PaintCourt(Canvas& c, const Card& card, Suit suit, int rank) {
  Court k = MakeCourt(card, suit);
  PaintFrame(c, card, k);
  PaintEmblem(c, card, k, rank);
  PaintRobe(c, card, k, suit);
  PaintFace(c, card, k, rank);
  PaintHeadwear(c, card, k, rank);
}

float Frac(float v) {
  return v - std::floor(v);
}

// The back: a blue field with a fine diamond lattice, a cream inner frame and a medallion.
Paint LatticePaint(const Card& card) {
  Rgba deep = Hex(0x173b7a), base = Hex(kBackBlue), line = Hex(0x4f7fcf);
  float spacing = std::max(4.f, 0.085f * card.w);
  float width = std::max(0.7f, 0.012f * card.w);
  return [=](P p) {
    float u = (p.x + p.y * 0.7f) / spacing, v = (p.x - p.y * 0.7f) / spacing;
    float du = std::abs(Frac(u) - 0.5f), dv = std::abs(Frac(v) - 0.5f);
    float d = std::min(du, dv) * spacing * 0.82f;
    float ink = std::clamp(width / 2 + 0.5f - d, 0.f, 1.f);
    float centreDist = Length(p - card.centre()) / card.h;
    Rgba field = Mix(base, deep, std::clamp(centreDist * 1.6f, 0.f, 1.f));
    return Mix(field, line, ink * 0.8f);
  };
}

void PaintBackFace(Canvas& c, const Card& card) {
  PaintBlank(c, card);
  float margin = 0.055f * card.w;
  Box inner{margin, margin, card.w - margin, card.h - margin};
  float r = std::max(1.5f, card.radius() - margin * 0.6f);
  c.Fill([=](P p) { return RoundRect(p, inner, r); }, inner, LatticePaint(card));
  float line = std::max(0.8f, 0.012f * card.w);
  float inset = 0.035f * card.w;
  Box frame{inner.x0 + inset, inner.y0 + inset, inner.x1 - inset, inner.y1 - inset};
  Rgba cream = Hex(0xf3e6c4, 0.9f);
  c.Fill([=](P p) { return std::abs(RoundRect(p, frame, std::max(r - inset, 1.f))) - line / 2; },
         inner, cream);
  // Medallion: a dark disc, a cream ring and an eight-pointed star.
  P o = card.centre();
  float mr = 0.2f * card.w;
  c.Fill([=](P p) { return Circle(p, o, mr); }, Around(o, mr), Hex(0x143068));
  c.Fill([=](P p) { return std::abs(Circle(p, o, mr)) - line; }, Around(o, mr + line * 2), cream);
  std::vector<P> star;
  for (int i = 0; i < 16; ++i) {
    float a = (i * 22.5f - 90) * 3.14159265f / 180;
    float rr = i % 2 ? mr * 0.36f : mr * 0.78f;
    star.push_back(o + P{std::cos(a), std::sin(a)} * rr);
  }
  c.Fill([star](P p) { return Polygon(p, star); }, Around(o, mr), cream);
  c.Fill([=](P p) { return Circle(p, o, mr * 0.16f); }, Around(o, mr * 0.2f), Hex(kBackBlue));
  // Small corner stars echo the medallion.
  for (P corner : {P{frame.x0, frame.y0}, P{frame.x1, frame.y0}, P{frame.x0, frame.y1},
                   P{frame.x1, frame.y1}}) {
    float s = 0.05f * card.w;
    std::vector<P> d = {corner + P{0, -s}, corner + P{s * 0.6f, 0}, corner + P{0, s},
                        corner + P{-s * 0.6f, 0}};
    c.Fill([d](P p) { return Polygon(p, d); }, Around(corner, s), cream);
  }
}

std::shared_ptr<const host::PixelImage> Finish(Canvas& c, const Card& card) {
  PaintBorder(c, card, Hex(0x8d939b, 0.9f));
  c.Clip(card.outline());
  return c.ToImage();
}

}  // namespace

std::shared_ptr<const host::PixelImage> PaintCardFace(Suit suit, int rank, int width, int height,
                                                      bool fourColour) {
  Canvas c(width, height);
  Card card{float(c.width()), float(c.height()), fourColour};
  PaintBlank(c, card);
  if (rank == 1)
    PaintAce(c, card, suit);
  else if (rank <= 10)
    PaintNumberPips(c, card, suit, rank);
  else
    PaintCourt(c, card, suit, rank);
  PaintIndex(c, card, suit, rank);
  return Finish(c, card);
}

std::shared_ptr<const host::PixelImage> PaintCardBack(int width, int height) {
  Canvas c(width, height);
  Card card{float(c.width()), float(c.height())};
  PaintBackFace(c, card);
  return Finish(c, card);
}

}  // namespace assets
