#pragma once
// The game's two scenes, registered with the engine by name.

inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kGameScene = "Game";

void RegisterScenes();
