#pragma once

// Builds the splash scene under the scene root: the title over a plain background, and
// the Logo behaviour that moves on to the game.
void BuildSplashScene();
