#include "ui/board_layout.h"

#include <algorithm>

#include "board/tableau_fan.h"
#include "ui/game_layout.h"

namespace L = game_layout;

namespace board_layout {

namespace {

// The wide layout keeps the bars and panels at the size a desktop's toolbar has, and never so
// small that a menu button is under a finger's width; the board takes the rest.
constexpr float kWideBarHeight = 1600;  // the canvas's height in units on a wide screen
constexpr float kMinBarScale = 0.47f;   // a 96-unit button is 45 points at least
// The board's gaps in the wide layout: above the top row, between it and the tableaus, and
// below the longest column.
constexpr float kWideGapTop = 4, kWideGapRow = 8, kWideGapBottom = 4;
// Beyond this the gaps between piles would outgrow the cards.
constexpr float kWidestPitch = 2.2f * L::kCardSize.x;
// The seven columns at the portrait layout's pitch, with a margin on either side.
constexpr float kNarrowestBoard = 6 * L::kColumnPitch + L::kCardSize.x + 2 * 16;
// Half a pile's pitch of margin on either side of the seven columns, when the board is wider.
constexpr float kColumnsAcross = 7.2f;
constexpr float kPortraitGapBottom = 16;

// The wide board's height in its units: the top row and the longest column at its smallest
// steps, the bars left out (they keep the canvas's units).
constexpr float kWideBoardHeight =
    kWideGapTop + L::kCardSize.y + kWideGapRow + L::kCardSize.y + kWideGapBottom;

Metrics MeasurePortrait(float w, float h) {
  Metrics m;
  m.shape = Shape::Portrait;
  m.scale = std::min(w / L::kReferenceWidth, h / L::kReferenceHeight);
  m.size = {w / m.scale, h / m.scale};
  m.columnPitch = L::kColumnPitch;
  m.topRowY = L::kTopRowY;
  m.tableauY = L::kTableauY;
  m.fanRoom =
      m.size.y - m.tableauY - L::kBottomMenuHeight - kPortraitGapBottom - L::kCardSize.y / 2;
  return m;
}

Metrics MeasureWide(float w, float h, float pixelRatio) {
  Metrics m;
  m.shape = Shape::Wide;
  m.scale = std::max(kMinBarScale * std::max(pixelRatio, 1.0f),
                     std::min(w / L::kReferenceWidth, h / kWideBarHeight));
  m.size = {w / m.scale, h / m.scale};
  const float bars = (L::kTopBar + L::kBottomMenuHeight) * m.scale;
  const float boardHeight = kWideBoardHeight + TableauFan::LongestColumnRoom();
  // Pixels per board unit: the columns across the width, the longest column down the height.
  const float boardScale = std::min(w / kNarrowestBoard, std::max(h - bars, 1.0f) / boardHeight);
  m.boardZoom = boardScale / m.scale;
  const host::Vec2 board = m.boardSize();
  m.columnPitch = std::clamp(board.x / kColumnsAcross, L::kColumnPitch, kWidestPitch);
  m.topRowY = L::kTopBar / m.boardZoom + kWideGapTop + L::kCardSize.y / 2;
  m.tableauY = m.topRowY + L::kCardSize.y + kWideGapRow;
  m.fanRoom = board.y - m.tableauY - L::kBottomMenuHeight / m.boardZoom - kWideGapBottom -
              L::kCardSize.y / 2;
  return m;
}

}  // namespace

int TopRowColumn(int column, bool leftHanded) {
  return leftHanded ? 6 - column : column;
}

bool FollowsWindow(host::Platform platform) {
  return platform == host::Platform::Desktop || platform == host::Platform::Editor;
}

Shape ShapeFor(int width, int height, host::Platform platform) {
  if (platform == host::Platform::Android || platform == host::Platform::IPhone)
    return Shape::Portrait;
  return width > height ? Shape::Wide : Shape::Portrait;
}

Metrics Measure(int width, int height, host::Platform platform, float pixelRatio) {
  const float w = static_cast<float>(std::max(width, 1));
  const float h = static_cast<float>(std::max(height, 1));
  return ShapeFor(width, height, platform) == Shape::Wide ? MeasureWide(w, h, pixelRatio)
                                                          : MeasurePortrait(w, h);
}

}  // namespace board_layout
