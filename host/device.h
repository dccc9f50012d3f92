#pragma once
#include <string>

namespace host {

enum class Platform { Android, IPhone, Editor, Desktop };

class Device {
 public:
  static int screenWidth();  // pixels of the virtual screen
  static int screenHeight();
  static float dpi();
  static float pixelRatio();  // screen pixels per point (a CSS pixel, a window's pixel)
  static Platform platform();
  static bool fullScreen();
  static void SetFullScreen(bool on);
  static std::string systemLanguage();  // an English language name, e.g. "Korean"
  // The game's page in the store, an http or https address; empty when there is none.
  static std::string storePageUrl();
  // Opens a web address in the user's browser without a shell; only http(s) addresses.
  static bool OpenURL(const std::string& url);
  // False where the application cannot end itself (a page in a browser).
  static bool canQuit();
  static void Quit();
  static bool quitRequested();
};

// Whether the address is one the game may open: http or https, no spaces or control
// characters.
bool IsWebAddress(const std::string& url);
// Starts the desktop's opener (xdg-open) on the address, with an argument vector and no
// shell; false when it could not be started. Backends without a device of their own use it.
bool OpenUrlInBrowser(const std::string& url);

}  // namespace host
