#include "host/sdl/window_geometry.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "host/preferences.h"

namespace host::sdl {
namespace {

long Overlap(const WindowGeometry& g, const SDL_Rect& s) {
  const long w = std::min(g.x + g.width, s.x + s.w) - std::max(g.x, s.x);
  const long h = std::min(g.y + g.height, s.y + s.h) - std::max(g.y, s.y);
  return w > 0 && h > 0 ? w * h : 0;
}

bool Shown(SDL_Window* w, Uint32 flag) {
  return (SDL_GetWindowFlags(w) & flag) != 0;
}

}  // namespace

WindowGeometry FirstWindow(SDL_Rect usable) {
  // Each side at the square root of two thirds: two thirds of the area, the desktop's shape.
  const double side = std::sqrt(2.0 / 3.0);
  WindowGeometry g;
  g.width = int(std::lround(usable.w * side));
  g.height = int(std::lround(usable.h * side));
  g.x = usable.x + (usable.w - g.width) / 2;
  g.y = usable.y + (usable.h - g.height) / 2;
  return g;
}

WindowGeometry OnScreens(WindowGeometry g, const std::vector<SDL_Rect>& screens) {
  if (screens.empty()) return g;
  const SDL_Rect* best = &screens.front();
  long most = 0;
  for (const SDL_Rect& s : screens)
    if (const long o = Overlap(g, s); o > most) {
      most = o;
      best = &s;
    }
  g.width = std::clamp(g.width, 1, best->w);
  g.height = std::clamp(g.height, 1, best->h);
  g.x = std::clamp(g.x, best->x, best->x + best->w - g.width);
  g.y = std::clamp(g.y, best->y, best->y + best->h - g.height);
  return g;
}

std::string GeometryText(const WindowGeometry& g) {
  nlohmann::ordered_json j = {{"x", g.x},
                              {"y", g.y},
                              {"width", g.width},
                              {"height", g.height},
                              {"maximised", g.maximised ? 1 : 0}};
  return j.dump();
}

std::optional<WindowGeometry> GeometryFromText(const std::string& text) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  WindowGeometry g;
  for (auto [key, field] : {std::pair{"x", &g.x}, std::pair{"y", &g.y},
                            std::pair{"width", &g.width}, std::pair{"height", &g.height}}) {
    if (!j.contains(key) || !j[key].is_number_integer()) return std::nullopt;
    const long long v = j[key].get<long long>();
    if (v < -100000 || v > 100000) return std::nullopt;
    *field = int(v);
  }
  if (g.width <= 0 || g.height <= 0) return std::nullopt;
  g.maximised = j.value("maximised", 0) == 1;
  return g;
}

std::vector<SDL_Rect> UsableScreens() {
  std::vector<SDL_Rect> out;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) out.push_back(r);
  }
  return out;
}

void WindowKeeper::Restore() {
  const std::vector<SDL_Rect> screens = UsableScreens();
  std::optional<WindowGeometry> stored;
  if (Preferences::HasKey(kKey)) stored = GeometryFromText(Preferences::GetString(kKey));
  WindowGeometry g =
      stored ? *stored : FirstWindow(screens.empty() ? SDL_Rect{0, 0, 1280, 800} : screens.front());
  g = OnScreens(g, screens);
  SDL_SetWindowSize(window_, g.width, g.height);
  SDL_SetWindowPosition(window_, g.x, g.y);
  if (g.maximised) SDL_MaximizeWindow(window_);
  kept_ = g;
}

void WindowKeeper::Follow(const SDL_Event& e) {
  if (e.type != SDL_WINDOWEVENT) return;
  const Uint8 what = e.window.event;
  if (what == SDL_WINDOWEVENT_MAXIMIZED || what == SDL_WINDOWEVENT_RESTORED) {
    kept_.maximised = what == SDL_WINDOWEVENT_MAXIMIZED;
    Store();
    return;
  }
  if (what != SDL_WINDOWEVENT_MOVED && what != SDL_WINDOWEVENT_SIZE_CHANGED) return;
  // A maximised or full-screen window keeps the place it goes back to.
  if (Shown(window_, SDL_WINDOW_MAXIMIZED) || Shown(window_, SDL_WINDOW_FULLSCREEN)) return;
  SDL_GetWindowPosition(window_, &kept_.x, &kept_.y);
  SDL_GetWindowSize(window_, &kept_.width, &kept_.height);
  Store();
}

void WindowKeeper::Store() {
  const std::string text = GeometryText(kept_);
  if (Preferences::GetString(kKey) == text) return;
  Preferences::SetString(kKey, text);
  Preferences::Save();
}

}  // namespace host::sdl
