#include "host/resources.h"

#include "host/engine.h"
#include "host/engine_impl.h"
#include "host/log.h"

namespace host {

namespace {
Engine::Impl& Eng() {
  return Engine::Current().impl();
}
}  // namespace

void Resources::RegisterTemplate(const std::string& path, Template factory) {
  Eng().resources.RegisterTemplate(path, std::move(factory));
}
Template Resources::LoadTemplate(const std::string& path) {
  return Eng().resources.LoadTemplate(path);
}
bool Resources::HasTemplate(const std::string& path) {
  return Eng().resources.HasTemplate(path);
}
void Resources::RegisterSprite(const std::string& path, Vec2 size) {
  Eng().resources.RegisterSprite(path, size);
}
std::vector<Sprite> Resources::SpritesSized(Vec2 size) {
  return Eng().resources.SpritesSized(size);
}
std::shared_ptr<const Sprite> Resources::LoadSprite(const std::string& path) {
  return Eng().resources.LoadSprite(path);
}
std::optional<std::string> Resources::LoadText(const std::string& path) {
  return Eng().resources.LoadText(path);
}
void Resources::UnloadUnusedAssets() {
  Eng().resources.UnloadUnused();
}

void Resources::SetSpritePainter(SpritePainter painter) {
  Eng().painter = std::move(painter);
}
std::shared_ptr<const PixelImage> Resources::PaintSprite(const Sprite& sprite) {
  auto& p = Eng().painter;
  return p ? p(sprite) : nullptr;
}
void Resources::SetClipSynth(ClipSynth synth) {
  Eng().synth = std::move(synth);
}
std::shared_ptr<const SoundSamples> Resources::SynthesizeClip(const AudioClip& clip) {
  auto& s = Eng().synth;
  return s ? s(clip) : nullptr;
}

namespace {

Node* Place(const Template& t, const Vec3* worldPosition, Node* parent) {
  if (!t) {
    Log::Error("Instantiate: empty template");
    return nullptr;
  }
  std::shared_ptr<Node> made = t();
  if (!made) {
    Log::Error("Instantiate: the template made nothing");
    return nullptr;
  }
  auto& e = Eng();
  // Attached and placed first, awoken after, so Awake sees the node where it belongs.
  ++e.awakeHold;
  Node* n = (parent ? parent : e.root.get())->AddChild(std::move(made));
  if (worldPosition) n->SetPosition(*worldPosition);
  --e.awakeHold;
  n->RunPendingAwakes();
  return n;
}

}  // namespace

Node* Instantiate(const Template& t, Node* parent) {
  return Place(t, nullptr, parent);
}

Node* Instantiate(const Template& t, Vec3 worldPosition, Node* parent) {
  return Place(t, &worldPosition, parent);
}

}  // namespace host
