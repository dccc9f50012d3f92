#include "assets/generated_assets.h"

#include "assets/art/sprite_painter.h"
#include "assets/sound/clip_synth.h"

namespace assets {

void RegisterGeneratedAssets() {
  RegisterGeneratedArt();
  RegisterGeneratedSounds();
}

}  // namespace assets
