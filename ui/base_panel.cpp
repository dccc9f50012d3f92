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

// A panel takes the pointer from the moment it starts to show: were it to wait for the end
// of its fade, a tap in those 0.3 s would go through it to the board below (on the start
// screen, to the stock of a deck not yet dealt) and miss the panel's own buttons.
void BasePanel::Show() {
  if (!cg) return;
  cg->blocksPointer = true;
  host::Tweens::Fade(cg, 1, kFadeTime).SetUnscaled();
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
