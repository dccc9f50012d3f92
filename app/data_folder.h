#pragma once
// Where the game's data files live. An installed binary finds them beside itself, under
// the install prefix's data folder (relocatable: the prefix may be moved as a whole); a
// binary run from its build folder uses the source tree's assets.

#include <string>

namespace app {

// The folder, found from the running binary's own location, whether or not it is there
// (the game does not start without it; it never loads from anywhere else).
std::string FindDataFolder();

}  // namespace app
