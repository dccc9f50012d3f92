#include "settings/sound_manager.h"

#include "board/constants.h"
#include "settings/data_manager.h"

SoundManager* SoundManager::instance = nullptr;

void SoundManager::Awake() {
  instance = this;
  audioSource = GetComponent<host::AudioSource>();
  Expose("Unlock", [this] { Unlock(); });
}

void SoundManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SoundManager::PlaySound(const host::AudioClip& clip, bool isPrioritySound) {
  if (DataManager::instance()->SoundEnabled == 0) return;
  if (locked && !isPrioritySound) return;
  locked = true;
  if (audioSource) audioSource->PlayOneShot(clip);
  Invoke("Unlock", Constants::SOUND_LOCK_TIME);
}
