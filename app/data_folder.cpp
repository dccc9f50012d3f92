#include "app/data_folder.h"

#include <filesystem>
#include <system_error>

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
  // Never the working folder when the game's own location is unknown: nothing is loaded
  // from there.
  if (here.empty()) return "/nonexistent";
  // Only the binaries of the build folder itself may read the source tree; an installed
  // copy never does, so a moved or deleted checkout cannot change what it loads.
  if (SameFolder(here, UPTURN_BUILD_DIR)) return UPTURN_SOURCE_ASSETS_DIR;
  return (here / UPTURN_DATA_FROM_BINARY).lexically_normal().string();
}

}  // namespace app
