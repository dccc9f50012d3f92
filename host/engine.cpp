#include "host/engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "host/behaviour.h"
#include "host/button.h"
#include "host/engine_impl.h"
#include "host/fade_group.h"
#include "host/image.h"
#include "host/layout_group.h"
#include "host/log.h"
#include "host/particle_system.h"
#include "host/text_label.h"

namespace host {

namespace {
Engine* gCurrent = nullptr;
}  // namespace

Engine::Impl::Impl(EngineConfig c)
    : config(std::move(c)), root(Node::Create("<scene root>")), resources(config.assetsFolder) {
  root->MarkSceneRoot();
  random.seed(std::random_device{}());
}

PrefsStore& Engine::Impl::Prefs() {
  if (!prefs) prefs = std::make_unique<PrefsStore>(config.prefsFolder);
  return *prefs;
}

Engine::Engine(EngineConfig config) : impl_(std::make_unique<Impl>(std::move(config))) {
  gCurrent = this;
}

Engine::~Engine() {
  Engine* previous = gCurrent;
  gCurrent = this;  // behaviours' OnDestroy may still reach the facades
  auto& s = *impl_;
  // Application end: every live behaviour hears OnApplicationQuit while the scene still runs,
  // then every behaviour of the tree OnDestroy while the tree is whole.
  s.NotifyQuit();
  s.routines.Clear();
  s.tweens.Clear();
  s.invokes.Clear();
  s.root->FinishDestroy();
  s.routines.Clear();
  s.tweens.Clear();
  s.invokes.Clear();
  s.pendingStart.clear();
  s.destroyQueue.clear();
  s.root.reset();
  gCurrent = previous == this ? nullptr : previous;
}

Engine& Engine::Current() {
  if (!gCurrent) throw std::logic_error("no engine is current");
  return *gCurrent;
}

bool Engine::HasCurrent() {
  return gCurrent != nullptr;
}

const EngineConfig& Engine::config() const {
  return impl_->config;
}
void Engine::SetRenderer(Renderer* r) {
  impl_->renderer = r;
}
void Engine::SetAudioSink(AudioSink* a) {
  impl_->audio = a;
}
void Engine::SetDeviceBackend(DeviceBackend* d) {
  impl_->device = d;
}
void Engine::SetDragThreshold(float screenPixels) {
  impl_->config.dragThreshold = screenPixels;
}
void Engine::SetPixelRatio(float screenPixelsPerPoint) {
  if (screenPixelsPerPoint > 0) impl_->config.pixelRatio = screenPixelsPerPoint;
}
void Engine::PushInput(const InputEvent& e) {
  impl_->inputQueue.push_back(e);
}
Node* Engine::sceneRoot() {
  return impl_->root.get();
}
PrefsStore& Engine::preferencesStore() {
  return impl_->Prefs();
}

// The frame. This is the one place where the order of a frame is written down; every
// backend calls it once per frame with the real time that passed.
void Engine::Step(double realDt) {
  gCurrent = this;
  Impl& s = *impl_;
  s.inFrame = true;
  // The frame's time is clamped, and split into passes of about one normal frame each
  // (frame_clock.h); input, Start and Update belong to the first.
  const int passes = s.clock.BeginFrame(realDt);
  s.input.BeginFrame();
  // 1. Input queued since the last frame, in arrival order: pointer events, the back key,
  //    pause and resume notifications.
  s.DispatchInput();
  // 2. Start of behaviours that awoke since the last frame (before their first Update).
  s.RunStarts();
  // 3. Update, in tree order.
  s.RunUpdates();
  for (int pass = 0; pass < passes; ++pass) {
    if (pass > 0) s.clock.NextPass();
    // 4. Frame routines whose wait is over (those started during this pass step later).
    s.routines.RunPass(s.clock);
    // 5. Delayed calls that fell due.
    s.invokes.RunDue(s.clock);
    // 6. Tweens, which may run completions.
    s.tweens.Advance(s.clock);
  }
  // 7. Layout groups marked dirty by the changes above.
  s.RunLayout();
  // 8. Deferred destruction, then a requested scene load.
  s.FinishDestroys();
  s.inFrame = false;
  s.LoadPendingScene();
  // 9. Draw.
  if (s.renderer) {
    s.renderer->Draw(CollectDrawList(), {static_cast<float>(s.config.screenWidth),
                                         static_cast<float>(s.config.screenHeight)});
  }
}

void Engine::Impl::DispatchInput() {
  // Taken out first: a handler may push input, which then waits for the next frame.
  std::deque<InputEvent> events;
  events.swap(inputQueue);
  for (const InputEvent& e : events) {
    switch (e.type) {
      case InputEvent::Type::PointerDown:
        pointer.Down(e.screen, input);
        break;
      case InputEvent::Type::PointerMove:
        pointer.Move(e.screen, input);
        break;
      case InputEvent::Type::PointerUp:
        pointer.Up(e.screen, input);
        break;
      case InputEvent::Type::KeyDown:
        if (e.key == Key::Back) input.backDownThisFrame = true;
        input.keysDownThisFrame.push_back(e);
        break;
      case InputEvent::Type::Pause:
        NotifyPause(true);
        // The system takes the touch away with the application: the gesture ends here, and
        // its release (if it ever comes) delivers nothing.
        pointer.Reset();
        input.buttonHeld = false;
        break;
      case InputEvent::Type::Resume:
        NotifyPause(false);
        break;
      case InputEvent::Type::Quit:
        quitRequested = true;
        break;
      case InputEvent::Type::Resize:
        Resize(e.screen);
        break;
    }
  }
}

namespace {

// The children of n as they are now, walked while callbacks may change the list: what is
// added is seen from the next walk on, what is removed stays alive until the walk is past.
// The snapshots of a walk's levels share one stack (each level pushes its own, walks it by
// index and pops it), so a frame does not allocate a copy per node.
using NodeStack = std::vector<std::shared_ptr<Node>>;

template <class F>
void ForEachChildSnapshot(const Node& n, NodeStack& stack, F&& visit) {
  const size_t begin = stack.size();
  stack.insert(stack.end(), n.childList().begin(), n.childList().end());
  const size_t end = stack.size();
  for (size_t i = begin; i < end; ++i) visit(*stack[i]);
  stack.resize(begin);
}

template <class F>
void ForEachLiveBehaviour(Node& n, F& visit, NodeStack& stack) {
  if (!n.activeInHierarchy() || n.isDestroyPending()) return;
  // Behaviours are only ever added to a node and live as long as it, and the node is held by
  // the walk above, so the ones present now are reached by index without holding each; those
  // added meanwhile wait for the next walk.
  const auto& list = n.behaviourList();
  for (size_t i = 0, count = list.size(); i < count; ++i) {
    Behaviour* b = list[i].get();
    if (b->node() == &n && !b->isDestroyed()) visit(*b);
  }
  ForEachChildSnapshot(n, stack, [&](Node& c) {
    if (c.rawParent() == &n) ForEachLiveBehaviour(c, visit, stack);  // skip what left meanwhile
  });
}

template <class F>
void ForEachLiveBehaviour(Node& root, F& visit) {
  NodeStack stack;
  ForEachLiveBehaviour(root, visit, stack);
}

}  // namespace

void Engine::Impl::Resize(Vec2 size) {
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  if (w <= 0 || h <= 0 || (w == config.screenWidth && h == config.screenHeight)) return;
  config.screenWidth = w;
  config.screenHeight = h;
  root->BroadcastMessage("OnScreenResized");
  // The pointer has not moved on the screen, but what it drags must follow the new layout.
  pointer.Move(input.position, input);
}

void Engine::Impl::NotifyPause(bool paused) {
  auto call = [paused](Behaviour& b) {
    if (b.hasAwoken()) b.DoApplicationPause(paused);
  };
  ForEachLiveBehaviour(*root, call);
}

void Engine::Impl::NotifyQuit() {
  auto call = [](Behaviour& b) {
    if (b.hasAwoken()) b.DoApplicationQuit();
  };
  ForEachLiveBehaviour(*root, call);
}

void Engine::Impl::RunStarts() {
  std::vector<std::weak_ptr<Behaviour>> list;
  list.swap(pendingStart);
  std::vector<std::weak_ptr<Behaviour>> waiting;
  for (auto& w : list) {
    auto b = w.lock();
    if (!b || b->isDestroyed() || b->hasStarted()) continue;
    if (b->isActiveAndEnabled() && b->node()->inScene())
      b->DoStart();
    else
      waiting.push_back(w);  // starts once it is enabled on an active node
  }
  pendingStart.insert(pendingStart.begin(), waiting.begin(), waiting.end());
}

void Engine::Impl::RunUpdates() {
  auto update = [](Behaviour& b) {
    if (b.hasStarted() && b.isActiveAndEnabled()) b.DoUpdate();
  };
  ForEachLiveBehaviour(*root, update);
}

void Engine::Impl::RunLayout() {
  // Parents before children, so a group that resizes a child is seen by the child's group.
  NodeStack stack;
  auto visit = [&stack](auto& self, Node& n) -> void {
    if (!n.activeInHierarchy()) return;
    if (n.layoutDirty()) {
      n.SetLayoutDirty(false);
      for (auto* g : n.GetComponents<LayoutGroup>())
        if (g->isActiveAndEnabled()) g->Arrange();
    }
    ForEachChildSnapshot(n, stack, [&](Node& c) { self(self, c); });
  };
  visit(visit, *root);
}

void Engine::Impl::FinishDestroys() {
  // OnDestroy may destroy more; those go in the same pass.
  for (size_t i = 0; i < destroyQueue.size(); ++i) {
    std::shared_ptr<Node> n = destroyQueue[i];
    n->FinishDestroy();
    n->DetachFromParent();
  }
  destroyQueue.clear();
}

// --- look-ups -------------------------------------------------------------------------------

std::vector<Node*> Engine::TopLevelNodes() {
  return impl_->root->Children();
}

Node* Engine::FindWithTag(const std::string& tag) {
  Node* found = nullptr;
  impl_->root->Walk([&](const Node& n) {
    if (found || !n.activeInHierarchy()) return false;
    if (!n.isSceneRoot() && n.tag() == tag) found = const_cast<Node*>(&n);
    return !found;
  });
  return found;
}

Node* Engine::Find(const std::string& name, bool activeOnly) {
  Node* found = nullptr;
  impl_->root->Walk([&](const Node& n) {
    if (found || (activeOnly && !n.activeInHierarchy())) return false;
    if (!n.isSceneRoot() && n.name() == name) found = const_cast<Node*>(&n);
    return !found;
  });
  return found;
}

// --- pacing ---------------------------------------------------------------------------------

bool Engine::NeedsNextFrame() const {
  const Impl& s = *impl_;
  return !s.inputQueue.empty() || s.tweens.AnyRunning(s.clock) ||
         s.routines.WaitsForNextFrame(s.clock) || !s.destroyQueue.empty() ||
         s.pendingScene.has_value() || s.AnyStartPending();
}

bool Engine::Impl::AnyStartPending() const {
  for (auto& w : pendingStart)
    if (auto b = w.lock(); b && !b->hasStarted() && b->isActiveAndEnabled()) return true;
  return false;
}

double Engine::SecondsUntilDue() const {
  const Impl& s = *impl_;
  if (NeedsNextFrame()) return 0;
  return std::min(s.routines.SecondsUntilDue(s.clock), s.invokes.SecondsUntilDue(s.clock));
}

// --- drawing --------------------------------------------------------------------------------

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;

struct DrawFrame {
  Vec2 center;
  Vec2 size;
  float rotation;
  float squashX;
};

DrawFrame FrameOf(const Node& n, const Node::WorldXf& xf) {
  const float squash = std::cos(xf.rotY * kDegToRad) * (xf.scale.x < 0 ? -1.f : 1.f);
  const Vec2 rect = n.rectSize();
  const Vec2 size{rect.x * std::abs(xf.scale.x), rect.y * std::abs(xf.scale.y)};
  // From the pivot to the rectangle's centre, squashed by a turn about y, then turned in the
  // screen plane.
  const Vec2 off{(0.5f - n.pivot().x) * size.x * squash, (0.5f - n.pivot().y) * size.y};
  const float c = std::cos(xf.rotZ * kDegToRad), s = std::sin(xf.rotZ * kDegToRad);
  return {
      {xf.pos.x + off.x * c - off.y * s, xf.pos.y + off.x * s + off.y * c}, size, xf.rotZ, squash};
}

DrawItem FramedItem(DrawItem::Kind kind, const DrawFrame& f, Color color, float fade) {
  DrawItem it;
  it.kind = kind;
  it.center = f.center;
  it.size = f.size;
  it.rotation = f.rotation;
  it.squashX = f.squashX;
  it.color = color;
  it.color.a *= fade;
  return it;
}

void CollectParticles(const ParticleSystem& ps, const Node::WorldXf& xf, float fade,
                      std::vector<DrawItem>& out) {
  for (const auto& p : ps.particles) {
    DrawItem it;
    it.kind = DrawItem::Kind::Particle;
    it.center = {xf.pos.x + p.position.x * xf.scale.x, xf.pos.y + p.position.y * xf.scale.y};
    it.size = {p.size.x * std::abs(xf.scale.x), p.size.y * std::abs(xf.scale.y)};
    it.rotation = p.rotation;
    it.color = p.color;
    it.color.a *= fade;
    if (it.color.a > 0) out.push_back(std::move(it));
  }
}

void CollectOwn(const Node& n, const Node::WorldXf& xf, float fade, std::vector<DrawItem>& out) {
  for (const NodeParts::Drawn& d : n.parts().drawn) {
    if (const Image* img = d.image; img && img->enabled()) {
      DrawItem it = FramedItem(DrawItem::Kind::Image, FrameOf(n, xf), img->color, fade);
      it.sprite = img->sprite;
      if (it.color.a > 0) out.push_back(std::move(it));
    } else if (const TextLabel* label = d.label; label && label->enabled()) {
      DrawItem it = FramedItem(DrawItem::Kind::Text, FrameOf(n, xf), label->color, fade);
      it.text = label->text;
      it.fontSize = label->fontSize * std::abs(xf.scale.y);
      it.bold = label->bold;
      it.align = label->align;
      if (it.color.a > 0 && !it.text.empty()) out.push_back(std::move(it));
    } else if (d.particles && d.particles->enabled()) {
      CollectParticles(*d.particles, xf, fade, out);
    }
  }
}

// Nothing here calls back into behaviours, so the lists are read in place. The world
// transform and the fade of the ancestors come down the walk instead of being gathered
// again at every node.
void Collect(const Node& n, const Node::WorldXf* parentXf, float parentFade,
             std::vector<DrawItem>& out) {
  if (!n.activeSelf() || n.isDestroyPending()) return;
  const Node::WorldXf xf = n.WorldTransformUnder(parentXf);
  const float fade = parentFade * FadeGroup::OwnAlpha(n) * Selectable::OwnAlpha(n);
  CollectOwn(n, xf, fade, out);
  for (auto& c : n.childList()) Collect(*c, &xf, fade, out);
}

}  // namespace

std::vector<DrawItem> Engine::CollectDrawList() {
  std::vector<DrawItem> out;
  out.reserve(impl_->lastDrawCount);  // frames tend to draw what the one before drew
  // The scene root draws nothing and its children are top-level.
  if (impl_->root->activeSelf())
    for (auto& top : impl_->root->childList()) Collect(*top, nullptr, 1.f, out);
  impl_->lastDrawCount = out.size();
  return out;
}

}  // namespace host
