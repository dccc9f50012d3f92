#pragma once
// Registers the project's own art and sounds with the engine's resource hooks. Call once
// after the engine is created, before scenes load.

namespace assets {
void RegisterGeneratedAssets();
}
