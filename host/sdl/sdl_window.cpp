#include "host/sdl/sdl_window.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "host/device.h"
#include "host/log.h"

namespace host::sdl {
namespace {

// The game takes no typed text, yet SDL opens the X input method, and without an input
// method server libX11's own one parses the locale's whole compose table (thousands of
// sequences: about 10 ms of CPU before the window exists, a sixth of the start). An empty
// table while SDL opens it; keys still arrive as keys. A player's own XCOMPOSEFILE stands,
// and the variable is gone again before anything the game starts could inherit it.
class EmptyComposeTable {
 public:
  EmptyComposeTable() : set_(!std::getenv("XCOMPOSEFILE")) {
    if (set_) setenv("XCOMPOSEFILE", "/dev/null", 0);
  }
  ~EmptyComposeTable() {
    if (set_) unsetenv("XCOMPOSEFILE");
  }
  EmptyComposeTable(const EmptyComposeTable&) = delete;
  EmptyComposeTable& operator=(const EmptyComposeTable&) = delete;

 private:
  bool set_;
};

}  // namespace

bool StartVideo(std::string& error, const std::function<void()>& alongside) {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (!(x11 && *x11) && !(wayland && *wayland) && !(driver && *driver)) {
    error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
  }
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // One pointer: the mouse must not also arrive as a finger, and the mouse events SDL copies
  // from fingers are ignored by the input (they carry SDL_TOUCH_MOUSEID).
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  bool started = false;
  {
    EmptyComposeTable noCompose;  // before the second thread reads the environment
    std::thread helper;
    if (alongside) {
      try {
        helper = std::thread(alongside);
      } catch (const std::system_error&) {
        alongside();  // no second thread to be had: the same work, first
      }
    }
    started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (helper.joinable()) helper.join();  // the environment goes back once nothing reads it
  }
  if (!started) {
    error = SDL_GetError();
    return false;
  }
  // When the display cannot be reached SDL falls back to drawing off screen, where nobody
  // would see the game; that only makes sense when it was asked for.
  const std::string chosen = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((chosen == "offscreen" || chosen == "dummy") && !(driver && *driver)) {
    error = "the display " + std::string(x11 && *x11 ? x11 : wayland) + " could not be reached";
    SDL_Quit();
    return false;
  }
  if (TTF_Init() != 0) Log::Error(std::string("Fonts are not available: ") + TTF_GetError());
  return true;
}

void StopVideo() {
  if (TTF_WasInit()) TTF_Quit();
  SDL_Quit();
}

namespace {

// The software renderer, unless the user's SDL_RENDER_DRIVER names another. A card game's
// frames change a few small rectangles, and only the software renderer keeps the last
// frame's pixels to draw those into (bench/README.md has the figures: on Mesa's llvmpipe,
// redrawing every frame through OpenGL cost about 80 % of a core while playing; it also
// loads LLVM, about 50 MiB, and starts a thread per core). Its surface is the window's own
// X image, not a texture of yet another renderer.
SDL_Renderer* CreateRenderer(SDL_Window* w) {
  const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  SDL_Renderer* r = nullptr;
  if (!(wanted && *wanted)) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r) {
    // Mesa's software OpenGL starts a drawing thread per core; for frames this size two
    // keep 60 frames a second at about half the CPU of fifteen (bench/README.md). Set
    // before SDL loads OpenGL; the user's own setting wins, and a GPU ignores it.
    setenv("LP_NUM_THREADS", "2", 0);
    r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  return r;
}

}  // namespace

SDL_Point SdlWindow::InitialSize(Vec2 virtualSize, SDL_Rect display) {
  // A screen that the display holds with room to spare opens at its own size.
  if (virtualSize.x > 0 && virtualSize.y > 0 && virtualSize.x <= display.w * 0.95f &&
      virtualSize.y <= display.h * 0.95f)
    return {std::max(160, int(std::lround(virtualSize.x))),
            std::max(240, int(std::lround(virtualSize.y)))};
  float aspect = virtualSize.y > 0 ? virtualSize.x / virtualSize.y : 9.f / 16;
  float h = display.h * 0.85f;
  float w = h * aspect;
  if (w > display.w * 0.95f) {  // a very narrow display: fit the width instead
    w = display.w * 0.95f;
    h = w / aspect;
  }
  return {std::max(160, int(std::lround(w))), std::max(240, int(std::lround(h)))};
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, Vec2 virtualSize,
                                           std::string& error, bool hidden) {
  SDL_Rect display{0, 0, 1280, 1024};
  SDL_GetDisplayBounds(0, &display);
  SDL_Point size = InitialSize(virtualSize, display);
  SDL_Window* w = SDL_CreateWindow(
      title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (hidden ? SDL_WINDOW_HIDDEN : 0));
  if (!w) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w, 180, 320);
  SDL_Renderer* r = CreateRenderer(w);
  if (!r) {
    error = SDL_GetError();
    SDL_DestroyWindow(w);
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) == 0)
    Log::Info(std::string("Window ") + std::to_string(size.x) + "x" + std::to_string(size.y) +
              ", renderer " + info.name);
  return std::unique_ptr<SdlWindow>(new SdlWindow(w, r));
}

SdlWindow::~SdlWindow() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

Vec2 SdlWindow::PixelRatio() const {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &dw, &dh);
  if (ww <= 0 || wh <= 0) return {1, 1};
  return {float(dw) / ww, float(dh) / wh};
}

void SdlWindow::SetIcon(const PixelImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != size_t(image.width) * image.height)
    return;
  std::vector<uint32_t> pixels = image.rgba;  // SDL reads it while the surface lives
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image.width, image.height, 32,
                                                      image.width * 4, SDL_PIXELFORMAT_RGBA8888);
  if (!s) return;
  SDL_SetWindowIcon(window_, s);
  SDL_FreeSurface(s);
}

// Without a window manager nothing gives the window its old place back when it leaves full
// screen: it is put back where it was before.
void SdlWindow::SetFullScreen(bool on) {
  const bool was = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (on && !was) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  }
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Error(std::string("Full screen could not be changed: ") + SDL_GetError());
    return;
  }
  if (!on && was && windowed_.w > 0) {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
}

bool SdlWindow::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) return false;
  return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace host::sdl
