#include "ui/splash_scene.h"

#include "host/engine.h"
#include "host/image.h"
#include "host/resources.h"
#include "host/text_label.h"
#include "ui/logo.h"
#include "ui/splash_fit.h"

namespace {

constexpr host::Color kBackground = host::Color::FromRgb(0x0b5d3b);
constexpr float kTitleSize = 120;
constexpr const char* kLogoArt = "UI/Logo";
constexpr float kLogoArtGap = 40;  // between the fanned cards and the title

// A full-screen node centred on the screen, and kept so when the screen changes size.
host::Node* AddCanvas() {
  auto* root = host::Engine::Current().sceneRoot();
  auto* canvas = root->AddChild(host::Node::Create("Canvas"));
  canvas->AddComponent<SplashFit>();
  return canvas;
}

// The fanned cards above the title, when the art is there (a bare build shows the title alone).
void AddLogoArt(host::Node* canvas, const host::Node* title) {
  auto sprite = host::Resources::LoadSprite(kLogoArt);
  if (!sprite) return;
  host::Node* art = canvas->AddChild(host::Node::Create("LogoArt"));
  art->SetSizeDelta(sprite->size);
  const float titleTop = title->localPosition().y + title->sizeDelta().y / 2;
  art->SetLocalPosition({0, titleTop + kLogoArtGap + sprite->size.y / 2, 0});
  art->AddComponent<host::Image>()->sprite = sprite;
}

}  // namespace

void BuildSplashScene() {
  host::Node* canvas = AddCanvas();
  canvas->AddComponent<host::Image>()->color = kBackground;
  host::Node* logo = canvas->AddChild(host::Node::Create("Logo"));
  logo->SetSizeDelta({canvas->sizeDelta().x, kTitleSize * 2});
  auto* title = logo->AddComponent<host::TextLabel>();
  title->text = "Upturn";
  title->fontSize = kTitleSize;
  title->bold = true;
  logo->AddComponent<Logo>();
  AddLogoArt(canvas, logo);
}
