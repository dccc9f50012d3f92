#include "animation/application_pause_watcher.h"

#include <algorithm>

std::vector<ApplicationPauseWatcher::Callback> ApplicationPauseWatcher::OnAppPauseCB;

void ApplicationPauseWatcher::RegisterOnAppPauseCB(Callback cb) {
  OnAppPauseCB.push_back(std::move(cb));
}

void ApplicationPauseWatcher::UnregisterOnAppPauseCB(const Callback& cb) {
  auto it = std::find(OnAppPauseCB.rbegin(), OnAppPauseCB.rend(), cb);
  if (it != OnAppPauseCB.rend()) OnAppPauseCB.erase(std::next(it).base());
}

void ApplicationPauseWatcher::OnApplicationPause(bool pause) {
  if (!pause) return;
  // A copy: a callback may register or unregister others.
  const auto callbacks = OnAppPauseCB;
  for (const auto& cb : callbacks)
    if (cb && *cb) (*cb)();
}
