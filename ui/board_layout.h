#pragma once
// How the board fits a screen: the layout chosen from the screen's shape, the canvas scale
// and size in layout units, the board's own zoom over the canvas, where the piles stand and
// how far a tableau may fan. A pure function of the screen, so that every backend (a
// resizable window, a phone's page turned on its side) can ask which layout a size gives.

#include "host/device.h"
#include "host/math.h"

namespace board_layout {

enum class Shape {
  Portrait,  // the phone's: the piles close together, the canvas 800 units wide or more
  Wide,      // the desktop's: the cards as large as the screen allows, the fans compressed
};

// On a phone's platform the game keeps the phone's screen (shown scaled to fit a window or
// a page); elsewhere its screen is the window's or the page's and follows it when it resizes.
bool FollowsWindow(host::Platform platform);

// Phones keep the portrait layout whatever their screen; elsewhere a screen wider than tall
// gets the wide one.
Shape ShapeFor(int width, int height, host::Platform platform);

struct Metrics {
  Shape shape = Shape::Portrait;
  float scale = 1;        // screen pixels per layout unit of the bars and panels
  host::Vec2 size{};      // the canvas in layout units
  float boardZoom = 1;    // the board's units over the canvas's: its cards grow by this
  float columnPitch = 0;  // centre to centre of neighbouring piles, board units
  float topRowY = 0;      // the top row's centres below the canvas's top edge, board units
  float tableauY = 0;     // the first tableau card's centre, likewise
  float fanRoom = 0;      // from the first tableau card's centre to the lowest one allowed
  // Screen pixels per board unit: what cards move by.
  float boardScale() const { return scale * boardZoom; }
  // The board's size in its own units (it covers the canvas).
  host::Vec2 boardSize() const { return {size.x / boardZoom, size.y / boardZoom}; }
};

// pixelRatio: screen pixels per point of the device, which a finger-sized button is sized in.
Metrics Measure(int width, int height, host::Platform platform, float pixelRatio = 1);

// The column of the screen where the top row's pile of that column stands: the same, or
// mirrored for a left-handed player (stock and waste on the left, foundations on the right).
// Mirroring twice gives the column back.
int TopRowColumn(int column, bool leftHanded);

}  // namespace board_layout
