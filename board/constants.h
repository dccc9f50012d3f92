#pragma once
// The game's fixed numbers: points per move kind, animation times, layout spacing, deck
// dimensions and the deal's face-up positions.

#include <array>

#include "host/math.h"

struct Constants {
  static constexpr int TURN_OVER_CARD_POINTS = 5;
  static constexpr int WASTE2TABLEAU_POINTS = 5;
  static constexpr int WASTE2FOUNDATIONS_POINTS = 15;
  static constexpr int TABLEAU2FOUNDATIONS_POINTS = 10;
  static constexpr int FOUNDATION2TABLEAU_POINTS = -15;
  static constexpr int VEGAS_SCORE_PER_CARD = 5;
  static constexpr int NUMBER_OF_FULL_COLOR_CARDS = 13;
  static constexpr int NUMBER_OF_TABLEAUS = 7;
  static constexpr int STOCK_START_INDEX = 28;
  static constexpr int CARDS_IN_DECK = 52;
  static constexpr int CARDS_IN_COLOR = 13;
  static constexpr int CARDS_COLORS = 4;
  static constexpr int TIME_BONUS_BASE = 500000;
  static constexpr int MOVE_BONUS_BASE = 50000;

  static constexpr float TABLEAU_SPACING = -96.0f;
  static constexpr float ANIM_TIME = 0.208f;
  static constexpr float STOCK_ANIM_TIME = 0.125f;
  static constexpr float MOVE_ANIM_TIME = 0.25f;
  static constexpr float HINT_ANIM_TIME = 0.5f;
  static constexpr float SOUND_LOCK_TIME = 0.075f;
  static constexpr float CARD_SIZE_ANIM_SPEED = 0.1f;
  static constexpr float AUTOCOMPLETE_TIME_SCALE = 2.0f;
  static constexpr float TOP_BAR_SIZE = 80.0f;

  static constexpr host::Vec2 vectorZero{0, 0};
  static constexpr host::Vec2 vectorHalf{0.5f, 0.5f};
  static constexpr host::Vec3 vectorRight{1, 0, 0};
  static constexpr host::Vec3 vectorOne{1, 1, 1};
  // The zero depth is deliberate: a picked-up card is flattened, not grown, along z.
  static constexpr host::Vec3 vectorZoom{1.1f, 1.1f, 0};
  static constexpr std::array<int, 7> availableCardsIndexes{0, 2, 5, 9, 14, 20, 27};
};
