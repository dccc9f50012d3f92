#pragma once
// Where the game's window stands on the desktop. A first start opens it at about two thirds
// of the desktop's usable area, in the desktop's own shape; from then on the place the player
// gives it (position, size, maximised) is kept in the preference store as it changes, and
// given back at the next start, moved onto the screens there are then. Full screen is the
// game's own preference, which the game applies itself.

#include <SDL2/SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace host::sdl {

struct WindowGeometry {
  int x = 0, y = 0, width = 0, height = 0;
  bool maximised = false;
  bool operator==(const WindowGeometry&) const = default;
};

// The first window on a desktop whose usable area (less panels and docks) is this: centred,
// two thirds of its area, its shape.
WindowGeometry FirstWindow(SDL_Rect usable);
// The geometry on the screen it overlaps most (the first one if none), shrunk to fit it and
// moved inside it.
WindowGeometry OnScreens(WindowGeometry g, const std::vector<SDL_Rect>& screens);
// The stored text of a geometry, and back; nothing for text that is not one.
std::string GeometryText(const WindowGeometry& g);
std::optional<WindowGeometry> GeometryFromText(const std::string& text);

// Keeps the window's place in the preference store (the key "Window").
class WindowKeeper {
 public:
  explicit WindowKeeper(SDL_Window* window) : window_(window) {}
  // Places the window where the store says, or where a first start puts it.
  void Restore();
  // Follows a move, a resize, a maximise or its end; stores what changed.
  void Follow(const SDL_Event& e);

  static constexpr const char* kKey = "Window";

 private:
  void Store();
  SDL_Window* window_;
  WindowGeometry kept_;
};

// The usable areas of the screens there are.
std::vector<SDL_Rect> UsableScreens();

}  // namespace host::sdl
