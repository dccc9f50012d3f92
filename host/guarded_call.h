#pragma once
// Runs a callback of game code so that a failure in one behaviour is logged and the frame
// goes on, instead of tearing down the loop.

#include <exception>
#include <string>

#include "host/log.h"

namespace host {

// where() names the culprit; it is only called when something failed.
template <class W, class F>
void GuardedCall(const char* what, W&& where, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + " of " + where() + " failed: " + e.what());
  } catch (...) {
    Log::Error(std::string(what) + " of " + where() + " failed");
  }
}

}  // namespace host
