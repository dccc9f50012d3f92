#pragma once
#include "app/app_options.h"

namespace app {

// The game in a window; returns the exit status.
int RunWindowed(const AppOptions& options);

}  // namespace app
