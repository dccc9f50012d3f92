#include "app/windowed_app.h"

#include <iostream>

namespace app {

// Stands in until the SDL backend lands.
int RunWindowed(const AppOptions&) {
  std::cerr << "upturn: this build has no window yet; run 'upturn --headless' instead\n";
  return 1;
}

}  // namespace app
