#pragma once
// The game's sound effects, synthesised: noise bursts for the cards, a click for buttons,
// chimes for a win and the start, a buzz for a refused move, a drop for the foundation.

#include <memory>
#include <string>
#include <vector>

#include "host/audio_source.h"

namespace assets {

// Null for a clip name that is not one of ClipNames().
std::shared_ptr<const host::SoundSamples> SynthesizeGeneratedClip(const host::AudioClip& clip);
const std::vector<std::string>& ClipNames();

void RegisterGeneratedSounds();

}  // namespace assets
