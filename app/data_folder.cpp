#include "app/data_folder.h"

#include <filesystem>
#include <system_error>

#include "host/log.h"

namespace app {

namespace fs = std::filesystem;

namespace {

fs::path RunningBinaryFolder() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self.parent_path();
}

bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

}  // namespace

std::string FindDataFolder() {
  const fs::path here = RunningBinaryFolder();
  if (here.empty()) {
    host::Log::Error("Game data not found: the game's own location is unknown");
    return "/nonexistent";  // never the working folder: nothing is loaded from there
  }
  // Only the binaries of the build folder itself may read the source tree; an installed
  // copy never does, so a moved or deleted checkout cannot change what it loads.
  if (SameFolder(here, UPTURN_BUILD_DIR)) return UPTURN_SOURCE_ASSETS_DIR;
  const fs::path data = (here / UPTURN_DATA_FROM_BINARY).lexically_normal();
  std::error_code ec;
  if (!fs::is_directory(data, ec)) host::Log::Error("Game data not found in " + data.string());
  return data.string();
}

}  // namespace app
