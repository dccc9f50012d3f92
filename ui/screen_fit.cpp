#include "ui/screen_fit.h"

#include <utility>
#include <vector>

#include "board/tableau_fan.h"
#include "board/waste.h"
#include "host/device.h"
#include "host/node.h"
#include "ui/behaviour_settings.h"
#include "ui/column_place.h"
#include "ui/fit_in_canvas.h"
#include "ui/game_layout.h"

namespace {

using Placement = std::vector<std::pair<host::Node*, host::Vec2>>;

// Nothing here calls back, so the children are read in place.
void CollectAnchored(host::Node& n, Placement& out) {
  for (auto& child : n.childList()) {
    out.emplace_back(child.get(), child->anchoredPosition());
    CollectAnchored(*child, out);
  }
}

}  // namespace

// The scene is built in layout units; the board's zoom and the rows' heights come from here.
void ScreenFit::Awake() {
  Expose("OnScreenResized", [this] { OnScreenResized(); });
  OnScreenResized();
}

void ScreenFit::OnScreenResized() {
  Fit(board_layout::Measure(host::Device::screenWidth(), host::Device::screenHeight(),
                            host::Device::platform(), host::Device::pixelRatio()));
}

void ScreenFit::Fit(const board_layout::Metrics& metrics) {
  metrics_ = metrics;
  host::Node* canvas = node();
  // A node's place is kept as its offset from its anchors: a bar anchored to the bottom edge
  // stays on it when the canvas grows.
  Placement anchored;
  CollectAnchored(*canvas, anchored);
  canvas->SetSizeDelta(metrics.size);
  canvas->SetLocalScale({metrics.scale, metrics.scale, 1});
  canvas->SetPosition({static_cast<float>(host::Device::screenWidth()) / 2,
                       static_cast<float>(host::Device::screenHeight()) / 2, 0});
  for (auto& [n, at] : anchored) n->SetAnchoredPosition(at);
  ZoomBoard(metrics);
  for (ColumnPlace* place : canvas->GetComponentsInChildren<ColumnPlace>(true)) {
    const bool top = place->row == ColumnPlace::Row::Top;
    const int column = top ? board_layout::TopRowColumn(place->column, leftHanded_) : place->column;
    const float y = top ? metrics.topRowY : metrics.tableauY;
    place->node()->SetAnchoredPosition({(column - 3) * metrics.columnPitch, -y});
  }
  // The waste fans away from the stock, towards the empty column.
  for (Waste* waste : canvas->GetComponentsInChildren<Waste>(true))
    waste->FanBy(leftHanded_ ? -game_layout::kWasteFanStep : game_layout::kWasteFanStep);
  for (TableauFan* fan : canvas->GetComponentsInChildren<TableauFan>(true))
    fan->SetRoom(metrics.fanRoom);
  for (FitInCanvas* box : canvas->GetComponentsInChildren<FitInCanvas>(true)) {
    const float k = box->ScaleFor(metrics.size);
    box->node()->SetLocalScale({k, k, 1});
  }
  if (auto* settings = GetComponent<BehaviourSettings>())
    settings->scaleFactor = metrics.boardScale();
}

void ScreenFit::SetLeftHanded(bool on) {
  if (on == leftHanded_) return;
  leftHanded_ = on;
  Fit(metrics_);
}

// The board covers the canvas in its own, larger units.
void ScreenFit::ZoomBoard(const board_layout::Metrics& metrics) {
  host::Node* n = board.get();
  if (!n) return;
  const host::Vec2 inUnits = metrics.boardSize();
  n->SetLocalScale({metrics.boardZoom, metrics.boardZoom, 1});
  n->SetSizeDelta({inUnits.x - metrics.size.x, inUnits.y - metrics.size.y});
}
