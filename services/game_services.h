#pragma once
// What the game needs of the platform's game services: is a local user signed in, and ask
// to authenticate one. The answer comes back on the main loop. A phone build plugs the
// platform's services in behind this; the game ships with none.

#include <functional>

#include "host/behaviour.h"

class GameServices : public host::Behaviour {
 public:
  virtual bool HasLocalUser() const = 0;
  virtual bool IsLocalUserAuthenticated() const = 0;
  virtual void Authenticate(std::function<void(bool success)> done) = 0;
};
