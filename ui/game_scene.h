#pragma once

// Builds the game scene under the scene root.
void BuildGameScene();
