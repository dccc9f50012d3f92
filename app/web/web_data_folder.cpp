// In the page the game's data files are packed into the module's own file system.

#include "app/data_folder.h"

namespace app {

std::string FindDataFolder() {
  return "/assets";
}

}  // namespace app
