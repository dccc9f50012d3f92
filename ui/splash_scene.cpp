#include "ui/splash_scene.h"

#include "host/device.h"
#include "host/engine.h"
#include "host/image.h"
#include "host/text_label.h"
#include "ui/logo.h"

namespace {

constexpr host::Color kBackground = host::Color::FromRgb(0x0b5d3b);
constexpr float kTitleSize = 120;

// A full-screen node centred on the screen.
host::Node* AddCanvas() {
  auto* root = host::Engine::Current().sceneRoot();
  auto* canvas = root->AddChild(host::Node::Create("Canvas"));
  host::Vec2 screen{static_cast<float>(host::Device::screenWidth()),
                    static_cast<float>(host::Device::screenHeight())};
  canvas->SetSizeDelta(screen);
  canvas->SetPosition({screen.x / 2, screen.y / 2, 0});
  return canvas;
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
}
