#include "host/device.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "host/engine.h"
#include "host/engine_impl.h"
#include "host/log.h"

namespace host {

namespace {
Engine::Impl& Eng() {
  return Engine::Current().impl();
}

bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

int Device::screenWidth() {
  return Eng().config.screenWidth;
}
int Device::screenHeight() {
  return Eng().config.screenHeight;
}
float Device::pixelRatio() {
  return Eng().config.pixelRatio;
}

float Device::dpi() {
  return Eng().config.dpi;
}
Platform Device::platform() {
  return Eng().config.platform;
}
bool Device::fullScreen() {
  return Eng().fullScreen;
}
std::string Device::systemLanguage() {
  return Eng().config.systemLanguage;
}

std::string Device::storePageUrl() {
  const std::string& url = Eng().config.storePageUrl;
  return IsWebAddress(url) ? url : std::string();
}

void Device::SetFullScreen(bool on) {
  auto& e = Eng();
  e.fullScreen = on;
  if (e.device) e.device->SetFullScreen(on);
}

bool IsWebAddress(const std::string& url) {
  const bool scheme = StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://");
  if (!scheme) return false;
  const size_t hostStart = url.find("://") + 3;
  if (hostStart >= url.size()) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool OpenUrlInBrowser(const std::string& url) {
  if (!IsWebAddress(url)) return false;
  // The child forks the opener and exits at once, so no zombie is left for the game to reap.
  // A close-on-exec pipe tells whether the opener could be started at all.
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
  const pid_t child = fork();
  if (child < 0) {
    close(pipeFds[0]);
    close(pipeFds[1]);
    return false;
  }
  if (child == 0) {
    close(pipeFds[0]);
    const pid_t opener = fork();
    if (opener == 0) {
      char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
      execvp("xdg-open", argv);
      const int err = errno;
      [[maybe_unused]] ssize_t w = write(pipeFds[1], &err, sizeof err);
      _exit(127);
    }
    _exit(opener < 0 ? 1 : 0);
  }
  close(pipeFds[1]);
  int status = 0;
  waitpid(child, &status, 0);
  int err = 0;
  const ssize_t got = read(pipeFds[0], &err, sizeof err);
  close(pipeFds[0]);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

bool Device::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Error("OpenURL: refused " + url + " (only http and https addresses are opened)");
    return false;
  }
  auto& e = Eng();
  const bool ok = e.device ? e.device->OpenURL(url) : OpenUrlInBrowser(url);
  if (!ok) Log::Error("OpenURL: could not open " + url);
  return ok;
}

bool Device::canQuit() {
  const auto& e = Eng();
  return !e.device || e.device->CanQuit();
}

void Device::Quit() {
  Eng().quitRequested = true;
}
bool Device::quitRequested() {
  return Eng().quitRequested;
}

}  // namespace host
