#include "ui/clickable_behaviour.h"

#include "settings/sound_manager.h"

void ClickableBehaviour::Awake() {
  s = GetComponent<host::Selectable>();
}

void ClickableBehaviour::OnPointerClick(host::PointerEventData&) {
  if (s && !s->IsInteractable()) return;
  if (SoundManager* sounds = Sounds()) sounds->PlayBtnClickSound();
}
