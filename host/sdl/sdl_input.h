#pragma once
// SDL events as the engine's input: the mouse and the first finger as the one pointer, in
// virtual-screen pixels; Escape (and a phone's back button) as the back key, and the
// desktop keys the game reads; focus loss and minimising as the application's pause.

#include <SDL2/SDL.h>

#include <optional>

#include "host/input.h"
#include "host/sdl/letterbox.h"

namespace host::sdl {

class SdlInput {
 public:
  // What the event means to the engine, if anything. windowSize is in window coordinates,
  // pixelRatio the drawable pixels per window coordinate.
  std::optional<InputEvent> Translate(const SDL_Event& e, const Letterbox& box, Vec2 windowSize,
                                      Vec2 pixelRatio);
  bool paused() const { return paused_; }
  // The SDL key press that Translate turns into this key event (what a script pushes into
  // the window's event queue).
  static SDL_Event KeyEventFor(const InputEvent& key);

 private:
  std::optional<InputEvent> Pointer(InputEvent::Type type, Vec2 window, const Letterbox& box,
                                    Vec2 pixelRatio) const;
  std::optional<InputEvent> PauseChange();
  static std::optional<InputEvent> Keyboard(const SDL_KeyboardEvent& key);

  std::optional<SDL_FingerID> finger_;
  bool focused_ = true;
  bool minimised_ = false;
  bool paused_ = false;
};

}  // namespace host::sdl
