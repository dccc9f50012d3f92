#include "ui/base_panel.h"

#include "host/tween.h"

void BasePanel::Awake() {
  cg = GetComponent<host::FadeGroup>();
  if (cg) cg->alpha = 0;
}

void BasePanel::OnEnable() {
  if (cg) {
    cg->alpha = 0;
    cg->blocksPointer = false;
  }
  Show();
}

void BasePanel::Show() {
  if (!cg) return;
  host::BehaviourRef<BasePanel> self(this);
  host::Tweens::Fade(cg, 1, kFadeTime).SetUnscaled().OnComplete([self] {
    if (auto* p = self.get(); p && p->cg) p->cg->blocksPointer = true;
  });
}

void BasePanel::Hide(HideCallback callback) {
  if (!cg) return;
  cg->blocksPointer = false;
  host::BehaviourRef<BasePanel> self(this);
  host::Tweens::Fade(cg, 0, kFadeTime).SetUnscaled().OnComplete([self, callback] {
    auto* p = self.get();
    if (p && callback) callback(p);
  });
}
