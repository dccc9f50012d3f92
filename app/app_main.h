#pragma once
#include <string>
#include <vector>

namespace app {

// The whole command line: arguments after the program name. Returns the exit status
// (0 fine, 1 a command or the game failed, 2 a bad command line).
int Main(const std::vector<std::string>& args);

}  // namespace app
