#pragma once
// Sizes and colours of the game screen, in layout units (the canvas is kReferenceWidth
// units wide on a portrait phone; the canvas scale turns them into screen pixels).

#include "host/math.h"

namespace game_layout {

constexpr float kReferenceWidth = 800;
// Tall enough for a tableau of 19 cards (6 face down and a King-to-Ace run) above the
// bottom menu; wider or squatter screens scale the canvas down to keep it.
constexpr float kReferenceHeight = 1422;

constexpr host::Vec2 kCardSize{100, 140};
constexpr float kColumnPitch = 112;  // centre to centre of neighbouring piles
constexpr float kTopBar = 80;        // room for the score bar above the piles
constexpr float kTopRowY = kTopBar + 12 + kCardSize.y / 2;  // from the canvas top
constexpr float kTableauY = kTopRowY + kCardSize.y + 24;    // first tableau card's centre
constexpr float kBottomMenuHeight = 110;
constexpr float kWasteFanStep = 42;

// Columns (0 = left) of the top row; the tableaus take columns 0 to 6 in order.
constexpr int kFirstFoundationColumn = 0;
constexpr int kWasteColumn = 5;
constexpr int kStockColumn = 6;

constexpr host::Vec2 kPlayButtonSize{320, 110};
constexpr float kPlayButtonY = -180;
constexpr host::Vec2 kStartLogoSize{480, 336};
constexpr float kStartLogoY = 260;
constexpr host::Vec2 kAutocompletePanelSize{300, 130};
constexpr float kAutocompletePanelY = -400;  // below the canvas centre, over the tableaus
constexpr float kDimFadeTime = 0.25f;
constexpr host::Vec2 kMenuButtonSize{96, 96};
constexpr host::Vec2 kMenuIconSize{72, 72};
// The bottom menu's buttons sit in this many equal slots across the bar.
constexpr int kBottomMenuSlots = 5;
constexpr int kNewGameSlot = 0;
constexpr int kSettingsSlot = 1;
constexpr int kStatsSlot = 2;
constexpr int kHintSlot = 3;
constexpr int kUndoSlot = 4;

// The top bar's three counters, each a caption over its value.
constexpr float kCaptionFontSize = 22;
constexpr float kCounterFontSize = 34;

constexpr host::Vec2 kPopupSize{600, 440};
// The settings and statistics boxes, and what every panel box shares.
// Room for eleven rows: sound, full screen, board, draw, scoring, winnable deals, the
// still-winnable indicator, left-handed, four colours, the deal number, the language.
constexpr host::Vec2 kSettingsBoxSize{700, 1300};
constexpr host::Vec2 kStatsBoxSize{700, 1080};
constexpr host::Vec2 kTutoBoxSize{700, 820};
constexpr float kPanelTitleHeight = 90;
constexpr float kPanelTitleFontSize = 52;
constexpr float kPanelPadding = 24;
// The pause button sits at the top bar's left end; the bar's counters keep clear of it.
constexpr host::Vec2 kPauseButtonSize{64, 64};
constexpr float kPauseRoom = kPanelPadding + kPauseButtonSize.x;
// The settings' twelve rows, close under the title: the box stays clear of the bottom menu.
constexpr float kRowHeight = 92;
constexpr float kStatRowHeight = 56;
constexpr float kRowFontSize = 36;
constexpr float kStatFontSize = 32;
constexpr host::Vec2 kRowButtonSize{300, 90};
constexpr host::Vec2 kTabSize{300, 84};
constexpr host::Color kTabMarkColor = host::Color::FromRgb(0xfff2a0);
constexpr host::Color kTabIdleColor = host::Color::FromRgb(0x3f7a57);
constexpr host::Vec2 kSwatchSize{150, 72};
constexpr host::Color kStatBandColor = host::Color::FromRgb(0xffffff, 0.06f);
constexpr host::Vec2 kPopupButtonSize{260, 90};
constexpr float kPopupFontSize = 40;

constexpr host::Color kSlotColor = host::Color::FromRgb(0xffffff, 0.25f);
constexpr host::Color kHighlightColor = host::Color::FromRgb(0xfff2a0, 0.8f);
constexpr host::Color kResetSignColor = host::Color::FromRgb(0xffffff, 0.6f);
// The bars around the board: each board's own colour, darker (the felt, the linen, the damask).
constexpr host::Color kBarColors[] = {host::Color::FromRgb(0x0f3d22, 0.9f),
                                      host::Color::FromRgb(0x0e2a45, 0.9f),
                                      host::Color::FromRgb(0x3a1019, 0.9f)};
constexpr host::Color kBottomMenuColor = kBarColors[0];
constexpr host::Color kTopBarColor = kBarColors[0];
constexpr host::Color kCaptionColor = host::Color::FromRgb(0xcfe8d6);
constexpr host::Color kPopupColor = host::Color::FromRgb(0x24553a);
constexpr host::Color kPanelDimColor = host::Color::FromRgb(0x000000, 0.6f);
constexpr host::Color kButtonColor = host::Color::FromRgb(0xf2b630);
constexpr host::Color kButtonTextColor = host::Color::FromRgb(0x1a1a1a);
constexpr host::Color kHintDimColor = host::Color::FromRgb(0x000000);
constexpr host::Color kAutocompletePanelColor = host::Color::FromRgb(0x0f3d22, 0.95f);
constexpr host::Color kTitleColor = host::Color::FromRgb(0xffffff);
constexpr float kTitleFontSize = 72;
constexpr float kButtonFontSize = 48;
// A button's caption keeps this far from either end; a longer one shrinks to fit.
constexpr float kButtonTextInset = 18;

// The game's own animator: a short sideways shake, in world units and radians per second.
constexpr float kAnimatorShakePower = 10;
constexpr float kAnimatorShakeSpeed = 60;

// Sprites the screen shows besides the cards.
constexpr const char* kBoardSprite = "UI/Background0";
constexpr const char* kSlotSprite = "UI/Slot";
constexpr const char* kHighlightSprite = "UI/Highlight";
constexpr const char* kResetStockSprite = "UI/ResetStock";
constexpr const char* kDimSprite = "UI/Dim";
constexpr const char* kHintIcon = "UI/Icons/Hint";
constexpr const char* kAutocompleteIcon = "UI/Icons/Autocomplete";
constexpr const char* kCloseIcon = "UI/Icons/Close";
constexpr const char* kTopBarSprite = "UI/TopBar";
constexpr const char* kRoundButtonSprite = "UI/ButtonRound";
constexpr const char* kButtonSprite = "UI/Button";
constexpr const char* kPanelSprite = "UI/Panel";
constexpr const char* kUndoIconSprite = "UI/Icons/Undo";
constexpr const char* kNewGameIcon = "UI/Icons/NewGame";
constexpr const char* kSettingsIcon = "UI/Icons/Settings";
constexpr const char* kStatsIcon = "UI/Icons/Stats";
constexpr const char* kSoundOnIcon = "UI/Icons/SoundOn";
constexpr const char* kSoundOffIcon = "UI/Icons/SoundOff";
constexpr const char* kNextIcon = "UI/Icons/Play";
constexpr const char* kPrevIcon = "UI/Icons/Back";
constexpr const char* kLogoSprite = "UI/Logo";
constexpr const char* kPauseIcon = "UI/Icons/Pause";
// The three boards the player can choose.
constexpr int kBackgroundCount = 3;

}  // namespace game_layout
