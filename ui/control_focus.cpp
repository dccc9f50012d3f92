#include "ui/control_focus.h"

#include <algorithm>
#include <vector>

#include "host/button.h"
#include "host/engine.h"
#include "host/image.h"
#include "host/input.h"
#include "host/resources.h"
#include "ui/key_pointer.h"

namespace {

constexpr float kMarkerGrowth = 1.15f;

// What a click could reach now, in reading order on the screen.
std::vector<host::Node*> PressableControls(const KeyPointer& pointer) {
  std::vector<host::Node*> controls;
  for (host::Button* button : host::Engine::Current().FindObjectsOfType<host::Button>())
    if (pointer.CanClick(*button->node())) controls.push_back(button->node());
  std::stable_sort(controls.begin(), controls.end(), [](host::Node* a, host::Node* b) {
    const host::Vec2 pa = host::Camera::WorldToScreenPoint(a->position());
    const host::Vec2 pb = host::Camera::WorldToScreenPoint(b->position());
    if (pa.y != pb.y) return pa.y < pb.y;
    return pa.x < pb.x;
  });
  return controls;
}

}  // namespace

void ControlFocus::Start() {
  pointer_ = GetComponent<KeyPointer>();
  host::Node* parent = node()->parent() ? node()->parent() : node();
  host::Node* marker = parent->AddChild(host::Node::Create("ControlFocusMarker"));
  auto* image = marker->AddComponent<host::Image>();
  image->sprite = host::Resources::LoadSprite("UI/Highlight");
  image->color = host::Color::FromRgb(0xffd54a);
  image->raycastTarget = false;
  marker->SetActive(false);
  marker_ = marker->shared_from_this();
}

host::Node* ControlFocus::FocusedNode() const {
  if (focused_.empty()) return nullptr;
  host::Node* n = host::Engine::Current().Find(focused_);
  return n && pointer_ && pointer_->CanClick(*n) ? n : nullptr;
}

bool ControlFocus::hasFocus() const {
  return FocusedNode() != nullptr;
}

void ControlFocus::Step(bool backwards) {
  if (!pointer_) return;
  const std::vector<host::Node*> controls = PressableControls(*pointer_);
  if (controls.empty()) {
    focused_.clear();
    return;
  }
  auto at = std::find_if(controls.begin(), controls.end(),
                         [&](host::Node* n) { return n->name() == focused_; });
  const int count = static_cast<int>(controls.size());
  int index = at == controls.end()
                  ? (backwards ? count - 1 : 0)
                  : (static_cast<int>(at - controls.begin()) + (backwards ? count - 1 : 1)) % count;
  focused_ = controls[static_cast<size_t>(index)]->name();
}

void ControlFocus::ShowFocus() {
  auto marker = marker_.lock();
  if (!marker) return;
  host::Node* control = FocusedNode();
  marker->SetActive(control != nullptr);
  if (!control) return;
  marker->SetAsLastSibling();
  marker->SetSizeDelta(control->sizeDelta() * kMarkerGrowth);
  marker->SetPosition(control->position());
}

void ControlFocus::Update() {
  if (host::Input::GetMouseButtonDown(0) && pointer_ && pointer_->idle()) focused_.clear();
  ShowFocus();
}
