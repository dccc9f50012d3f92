#pragma once

// Builds the scene "Game" under the scene root: the board, its piles, the managers, the
// start panel and the bottom menu, and registers the templates and sprites they use.
void BuildGameScene();
