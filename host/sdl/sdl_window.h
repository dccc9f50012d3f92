#pragma once
// The game's window: portrait, resizable, high-DPI aware, sized like a phone that fits the
// user's screen, drawn by SDL's software renderer unless the user's SDL_RENDER_DRIVER asks
// for another.

#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "host/backend.h"
#include "host/math.h"
#include "host/sprite.h"

namespace host::sdl {

class SdlWindow : public DeviceBackend {
 public:
  // Null with the reason in error when there is no display or the window cannot be made.
  // A hidden window waits for Show, so that it can be placed first.
  static std::unique_ptr<SdlWindow> Open(const std::string& title, Vec2 virtualSize,
                                         std::string& error, bool hidden = false);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  void SetIcon(const PixelImage& image);
  // Drawable pixels per window coordinate (2 on a typical HiDPI screen).
  Vec2 PixelRatio() const;

  // DeviceBackend
  void SetFullScreen(bool on) override;
  bool OpenURL(const std::string& url) override;

  // The virtual screen's own size when the display holds it with room to spare; else its
  // aspect at 85 % of the display's height.
  static SDL_Point InitialSize(Vec2 virtualSize, SDL_Rect display);

 private:
  SdlWindow(SDL_Window* w, SDL_Renderer* r) : window_(w), renderer_(r) {}
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Rect windowed_{0, 0, 0, 0};  // where the window stood before it went full screen
};

// SDL's video (and what it needs) is started once for the process and shut down at exit.
// `alongside` (when given) runs on a second thread while SDL connects to the display, most
// of which is waiting for the display server's answers, and has ended when this returns.
bool StartVideo(std::string& error, const std::function<void()>& alongside = {});
void StopVideo();

}  // namespace host::sdl
