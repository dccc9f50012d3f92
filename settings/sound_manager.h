#pragma once
// Sound effects. Card sounds lock each other out for a moment so that a burst of card
// moves does not pile up; button, win, goal and error sounds always play.

#include "host/audio_source.h"
#include "host/behaviour.h"

class SoundManager : public host::Behaviour {
 public:
  static SoundManager* instance;

  host::AudioSource* audioSource = nullptr;
  host::AudioClip reverseCardSound{"reverseCardSound"};
  host::AudioClip dropCardSound{"dropCardSound"};
  host::AudioClip pickCardSound{"pickCardSound"};
  host::AudioClip btnClickSound{"btnClickSound"};
  host::AudioClip clipWin{"clipWin"};
  host::AudioClip clipError{"clipError"};
  host::AudioClip clipGoal{"clipGoal"};
  host::AudioClip clipFoundationDrip{"clipFoundationDrip"};
  bool locked = false;

  void PlayReverseCardSound() { PlaySound(reverseCardSound, false); }
  void PlayPickCardSound() { PlaySound(pickCardSound, false); }
  void PlayDropCardSound() { PlaySound(dropCardSound, false); }
  void PlayBtnClickSound() { PlaySound(btnClickSound, true); }
  void PlayWinSound() { PlaySound(clipWin, true); }
  void PlayGoalSound() { PlaySound(clipGoal, true); }
  void PlayErrorSound() { PlaySound(clipError, true); }
  void PlayFoundationDrop() { PlaySound(clipFoundationDrip, false); }

  void PlaySound(const host::AudioClip& clip, bool isPrioritySound);
  void Unlock() { locked = false; }

 protected:
  void Awake() override;
  void OnDestroy() override;
};

// The sound player when the scene has one; the board plays nothing without it.
inline SoundManager* Sounds() {
  return SoundManager::instance;
}
