#include "ui/splash_fit.h"

#include "host/device.h"
#include "host/node.h"

void SplashFit::Awake() {
  Expose("OnScreenResized", [this] { Fit(); });
  Fit();
}

void SplashFit::Fit() {
  const host::Vec2 screen{static_cast<float>(host::Device::screenWidth()),
                          static_cast<float>(host::Device::screenHeight())};
  host::Node* canvas = node();
  canvas->SetSizeDelta(screen);
  canvas->SetPosition({screen.x / 2, screen.y / 2, 0});
  if (host::Node* title = canvas->FindChild("Logo"))
    title->SetSizeDelta({screen.x, title->sizeDelta().y});
}
