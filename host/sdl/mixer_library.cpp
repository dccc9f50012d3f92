#include "host/sdl/mixer_library.h"

#include <SDL2/SDL.h>

namespace host::sdl {
namespace {

template <typename F>
bool Find(void* library, const char* name, F& out) {
  out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
  return out != nullptr;
}

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
  static std::string failure;
  static const MixerLibrary* loaded = []() -> const MixerLibrary* {
    void* library = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
    if (!library) {
      failure = SDL_GetError();
      return nullptr;
    }
    static MixerLibrary m;
    if (Find(library, "Mix_OpenAudio", m.OpenAudio) &&
        Find(library, "Mix_AllocateChannels", m.AllocateChannels) &&
        Find(library, "Mix_HaltChannel", m.HaltChannel) &&
        Find(library, "Mix_FreeChunk", m.FreeChunk) &&
        Find(library, "Mix_CloseAudio", m.CloseAudio) &&
        Find(library, "Mix_LoadWAV_RW", m.LoadWAV_RW) &&
        Find(library, "Mix_PlayChannelTimed", m.PlayChannelTimed) &&
        Find(library, "Mix_Volume", m.Volume))
      return &m;
    failure = SDL_GetError();
    return nullptr;  // kept loaded: unloading a library that failed half-way gains nothing
  }();
  if (!loaded) error = failure;
  return loaded;
}

}  // namespace host::sdl
