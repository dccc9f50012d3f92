#pragma once
// The small set of node makers every part of the game scene is built with, so that each
// panel's construction can live in a file of its own.

#include <memory>
#include <string>

#include "host/button.h"
#include "host/image.h"
#include "host/math.h"
#include "host/node.h"
#include "host/text_label.h"

namespace scene_kit {

// The canvas in layout units; its top edge is at +size.y / 2.
struct Canvas {
  float scale;
  host::Vec2 size;
};

// The canvas for the screen as it is now (the board layout's metrics).
Canvas MeasureCanvas();

host::Node* AddNode(host::Node* parent, const std::string& name, host::Vec2 size,
                    host::Vec2 position = {});
// A node that covers its parent (less `inset` in each direction), whatever size the parent
// takes when the screen changes.
host::Node* AddFullNode(host::Node* parent, const std::string& name, host::Vec2 inset = {},
                        host::Vec2 position = {});
// A strip along the parent's top (edge y = 1) or bottom (y = 0) edge, as wide as the parent.
host::Node* AddEdgeStrip(host::Node* parent, const std::string& name, float edge, float height);
host::Image* AddImage(host::Node* n, host::Color color, const char* sprite = nullptr,
                      bool takesPointer = false);
host::TextLabel* AddLabel(host::Node* parent, const std::string& name, host::Vec2 size,
                          host::Vec2 at, const std::string& text, float fontSize,
                          host::Color color);
// A label that shows the text of a key of the language table, in every language; with an
// empty key, a label whose text the code sets.
host::TextLabel* AddLocalizedLabel(host::Node* parent, const std::string& name, host::Vec2 size,
                                   host::Vec2 at, const std::string& key, float fontSize,
                                   host::Color color);
// A button with its picture; the picture takes the pointer for the whole button, and the
// button clicks when tapped.
host::Button* AddButton(host::Node* parent, const std::string& name, host::Vec2 size, host::Vec2 at,
                        const char* sprite, host::Color color);
// A round button with an icon.
host::Button* AddIconButton(host::Node* parent, const std::string& name, host::Vec2 at,
                            const char* icon);
// A wide button with the caption of a key of the language table.
host::Button* AddTextButton(host::Node* parent, const std::string& name, host::Vec2 size,
                            host::Vec2 at, const std::string& captionKey);

}  // namespace scene_kit
