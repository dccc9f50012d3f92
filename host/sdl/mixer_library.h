#pragma once
// SDL2_mixer, loaded when sound is first wanted rather than with the program: with the
// decoders it brings (MIDI synthesis among them) it is about forty libraries, some 15 ms of
// start-up before the first frame and 2.6 MiB resident in a run that never plays a sound
// (the headless game, a machine without a sound device).

#include <SDL2/SDL_mixer.h>

#include <string>

namespace host::sdl {

struct MixerLibrary {
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&Mix_Volume) Volume;

  // The library, loaded on the first call; null (with the reason in error) without it.
  static const MixerLibrary* Get(std::string& error);
};

}  // namespace host::sdl
