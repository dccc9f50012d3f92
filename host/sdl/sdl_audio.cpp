#include "host/sdl/sdl_audio.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "host/log.h"
#include "host/resources.h"

namespace host::sdl {
namespace {

void Put(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}

}  // namespace

std::string WavBytes(const SoundSamples& s) {
  const uint32_t data = uint32_t(s.mono.size() * 2);
  std::string out = "RIFF";
  Put(out, 36 + data, 4);
  out += "WAVEfmt ";
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, uint32_t(s.sampleRate), 4);
  Put(out, uint32_t(s.sampleRate) * 2, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  out += "data";
  Put(out, data, 4);
  for (int16_t v : s.mono) Put(out, uint16_t(v), 2);
  return out;
}

namespace {

// The sound libraries below SDL print their own complaints when a machine has no sound
// card (common under a virtual display); the one line logged below says it all.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(2)) {
    int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, 2);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, 2);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

bool OpenDevice(const MixerLibrary& mix) {
  QuietStderr quiet;
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
         mix.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
}

}  // namespace

SdlAudio::SdlAudio(bool openNow) {
  if (openNow) Open();
}

void SdlAudio::Open() {
  if (open_) return;
  std::string error;
  mix_ = MixerLibrary::Get(error);
  if (!mix_) {
    Log::Info("No sound (" + error + "); the game plays silently");
    return;
  }
  if (!OpenDevice(*mix_)) {
    Log::Info(std::string("No sound device (") + SDL_GetError() + "); the game plays silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  mix_->AllocateChannels(kChannels);
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  mix_->HaltChannel(-1);
  for (auto& [name, chunk] : chunks_)
    if (chunk) mix_->FreeChunk(chunk);
  mix_->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<std::string> SdlAudio::TakePlayed() {
  return std::exchange(played_, {});
}

Mix_Chunk* SdlAudio::ChunkFor(const AudioClip& clip) {
  auto it = chunks_.find(clip.name);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  auto samples = Resources::SynthesizeClip(clip);
  if (samples && !samples->mono.empty() && samples->sampleRate > 0) {
    std::string wav = WavBytes(*samples);
    chunk = mix_->LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
  }
  if (!chunk) Log::Error("No sound for the clip \"" + clip.name + "\"");
  chunks_[clip.name] = chunk;
  return chunk;
}

void SdlAudio::Play(const AudioClip& clip, float volume) {
  played_.push_back(clip.name);
  if (!open_) return;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  int channel = mix_->PlayChannelTimed(-1, chunk, 0, -1);  // -1 when every channel is busy: dropped
  if (channel >= 0)
    mix_->Volume(channel, int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

}  // namespace host::sdl
