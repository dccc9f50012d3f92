#pragma once
#include <istream>
#include <ostream>

#include "app/app_options.h"

namespace app {

// The headless driver: the game on a virtual clock, commands from in, state and error
// lines to out. Returns the exit status.
int RunHeadless(const AppOptions& options, std::istream& in, std::ostream& out);

}  // namespace app
