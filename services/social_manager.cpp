#include "services/social_manager.h"

#include "host/engine.h"
#include "host/scene_manager.h"
#include "host/shared_instance.h"

SocialManager* SocialManager::instance() {
  static host::BehaviourRef<SocialManager> current;
  return host::FindOrMake(current,
                          [] { return host::CreateOnOwnNode<SocialManager>("SocialManager"); });
}

void SocialManager::Awake() {
  host::SceneManager::DontDestroyOnLoad(node());
  services_ = host::FindObjectOfType<GameServices>(true);
}

// Start runs once in the manager's life, which is the run: the sign-in is never retried.
void SocialManager::Start() {
  signIn();
}

bool SocialManager::IsAuthenticated() const {
  const GameServices* services = services_.get();
  return services && services->HasLocalUser() && services->IsLocalUserAuthenticated();
}

void SocialManager::signIn() {
  GameServices* services = services_.get();
  if (!services || IsAuthenticated()) return;
  services->Authenticate([](bool) {});
}
