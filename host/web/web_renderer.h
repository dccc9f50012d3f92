#pragma once
// Draws the engine's draw list on the page's canvas: the virtual screen letterboxed into
// the canvas's device pixels, sprites painted at the whole-pixel size they are drawn at and
// kept as canvases, so that a frame copies them one to one instead of scaling them.
//
// The canvas keeps its pixels from frame to frame, so a frame draws again only the
// rectangles where its pieces differ from the frame before (the whole canvas after a change
// of its size or pixel ratio, or when most of it changed): the browser rasters and
// composites much less of a phone's canvas of three million pixels.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/backend.h"
#include "host/frame_damage.h"
#include "host/sdl/letterbox.h"
#include "host/text_fit.h"
#include "host/web/canvas_piece.h"

namespace host::web {

class WebRenderer : public Renderer {
 public:
  // Keeps the frame's draw list; Present() draws the last one kept. Frames the page runs to
  // catch up on time it slept through are never shown, so they are never drawn.
  void Draw(const std::vector<DrawItem>& items, Vec2 screenSize) override;
  void Present();
  // The next Present draws the whole canvas, the last frame again if no newer one came
  // (the canvas lost its pixels, or a check compares the two ways of drawing).
  void RedrawAll() { redrawAll_ = true; }
  const sdl::Letterbox& letterbox() const { return letterbox_; }
  // While nothing moves: paints one picture the next frames are likely to want (the other
  // faces of a card whose back is drawn, at the size it is drawn), so that a card turning
  // up does not stall a frame. False when there is nothing left to paint.
  bool PaintAhead();

 private:
  struct Picture {
    int id, width, height;
    uint64_t lastUsed;
  };
  void AddImage(const DrawItem& item);
  void AddText(const DrawItem& item);
  void DrawPiece(const CanvasPiece& piece);
  float WidestLine(const CanvasPiece& piece);
  // The text laid out in its box (FitText), measured by the page's canvas.
  const FittedText& Fitted(const std::string& text, int pixelSize, bool bold, float boxWidth,
                           float boxHeight);
  int SpriteFor(const Sprite& sprite, Vec2 drawn);  // -1: none
  Picture* Paint(const Sprite& sprite, int width, int height, std::vector<Picture>& pictures);
  void Evict();

  std::vector<DrawItem> items_;
  Vec2 screenSize_{};
  bool pending_ = false;
  bool redrawAll_ = true;
  sdl::Letterbox letterbox_;
  std::vector<CanvasPiece> pieces_, shown_;
  // What the pixels on the canvas were drawn for: when these change, none can be kept.
  int shownWidth_ = 0, shownHeight_ = 0;
  double shownPixelRatio_ = 0;
  std::map<std::string, float> widestLines_;  // unbounded texts' widths, by size and text
  std::map<std::string, FittedText> fitted_;  // boxed texts' layouts, by size, box and text
  std::map<std::string, std::vector<Picture>> pictures_;
  std::map<std::string, uint64_t> lastPainted_;  // the frame each path was last painted in
  // The whole-pixel size sprites of each natural size were last drawn at, settled.
  std::map<std::pair<float, float>, std::pair<int, int>> settledSize_;
  std::set<std::string> unknown_;
  int nextId_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace host::web
