#include "ui/game_scene.h"

#include "host/device.h"
#include "host/engine.h"

// Stands in until the board and its panels land: the scene's full-screen canvas only.
void BuildGameScene() {
  auto* canvas = host::Engine::Current().sceneRoot()->AddChild(host::Node::Create("Canvas"));
  host::Vec2 screen{static_cast<float>(host::Device::screenWidth()),
                    static_cast<float>(host::Device::screenHeight())};
  canvas->SetSizeDelta(screen);
  canvas->SetPosition({screen.x / 2, screen.y / 2, 0});
}
