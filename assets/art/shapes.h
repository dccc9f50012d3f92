#pragma once
// Signed distance functions of the shapes the generated art is made of. Primitives work in
// pixel space; suit pips and rank glyphs are defined once in unit space and placed with a
// centre, a size and an optional half turn (the lower half of a card is upside down).

#include <vector>

#include "assets/art/canvas.h"

namespace assets {

enum class Suit { Clubs, Diamonds, Hearts, Spades };

float Length(P p);
float Circle(P p, P centre, float radius);
float RoundRect(P p, Box box, float radius);
float Segment(P p, P a, P b);  // unsigned distance
float Polyline(P p, const std::vector<P>& points);
float Polygon(P p, const std::vector<P>& vertices);
float SmoothUnion(float a, float b, float k);

// Points along an elliptic arc (angles in degrees, y down: 90 is the bottom) or a quadratic
// curve, for building strokes.
std::vector<P> Arc(P centre, float rx, float ry, float fromDeg, float toDeg, int steps = 24);
std::vector<P> Curve(P from, P control, P to, int steps = 16);

// A suit pip of the given height centred on a pixel point.
Sdf SuitPip(Suit suit, P centre, float height, bool upsideDown = false);
Box PipBox(P centre, float height);

// A shape turned half around a pixel point (the card centre for the lower index).
Sdf HalfTurn(Sdf shape, P about);
Box HalfTurn(Box box, P about);

}  // namespace assets
