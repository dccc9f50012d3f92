// Sound effects and the short lock that keeps card sounds from piling up.

#include <string>
#include <vector>

#include "game_fixture.h"
#include "host/backend.h"
#include "host/time.h"
#include "settings/data_manager.h"
#include "settings/sound_manager.h"

namespace {

class Recorder : public host::AudioSink {
 public:
  void Play(const host::AudioClip& clip, float) override { played.push_back(clip.name); }
  std::vector<std::string> played;
};

class SoundTest : public GameTest {
 public:
  void SetUp() override {
    GameTest::SetUp();
    // Past the lock of the start screen's tune.
    Wait(0.1);
    engine_->SetAudioSink(&recorder);
  }
  void TearDown() override {
    engine_->SetAudioSink(nullptr);
    GameTest::TearDown();
  }
  SoundManager& sounds() { return *SoundManager::instance; }
  Recorder recorder;
};

TEST_F(SoundTest, ACardSoundLocksOutCardSoundsButNotButtonSounds) {
  sounds().PlayPickCardSound();
  Wait(0.05);
  sounds().PlayDropCardSound();
  sounds().PlayFoundationDrop();
  sounds().PlayReverseCardSound();
  sounds().PlayBtnClickSound();
  sounds().PlayErrorSound();
  Wait(0.05);  // past the 0.075 s lock
  sounds().PlayDropCardSound();
  EXPECT_EQ(recorder.played, (std::vector<std::string>{"pickCardSound", "btnClickSound",
                                                       "clipError", "dropCardSound"}));
}

TEST_F(SoundTest, ThePausedBoardKeepsTheLock) {
  sounds().PlayPickCardSound();
  host::Time::SetTimeScale(0);
  Wait(0.2);
  sounds().PlayPickCardSound();
  sounds().PlayGoalSound();
  host::Time::SetTimeScale(1);
  Wait(0.1);
  sounds().PlayWinSound();
  sounds().PlayPickCardSound();
  EXPECT_EQ(recorder.played, (std::vector<std::string>{"pickCardSound", "clipGoal", "clipWin"}));
}

TEST_F(SoundTest, NothingPlaysWithSoundOff) {
  DataManager::instance()->SoundEnabled = 0;
  sounds().PlayBtnClickSound();
  sounds().PlayPickCardSound();
  EXPECT_TRUE(recorder.played.empty());
  DataManager::instance()->SoundEnabled = 1;
  sounds().PlayPickCardSound();
  EXPECT_EQ(recorder.played, (std::vector<std::string>{"pickCardSound"}));
}

}  // namespace
