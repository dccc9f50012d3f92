#pragma once
// One process-wide list of callbacks run when the application goes to the background.

#include <functional>
#include <memory>
#include <vector>

#include "host/behaviour.h"

class ApplicationPauseWatcher : public host::Behaviour {
 public:
  using Callback = std::shared_ptr<std::function<void()>>;
  // Callbacks are compared by identity, so the same registration can be removed again.
  static std::vector<Callback> OnAppPauseCB;

  static void RegisterOnAppPauseCB(Callback cb);
  static void UnregisterOnAppPauseCB(const Callback& cb);

  // The engine's pause notification: pause = true when sent to the background.
  void OnApplicationPause(bool pause) override;
};
