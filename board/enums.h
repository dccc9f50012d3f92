#pragma once
// The enumerations every part of the game speaks, and the names scripts and resource paths
// are built from.

#include <array>
#include <cstdint>
#include <string_view>

namespace Enums {

enum class CardColor : int32_t { clubs = 0, diamonds = 1, hearts = 2, spades = 3 };

enum class CardValue : int32_t {
  Ace = 1,
  Two = 2,
  Three = 3,
  Four = 4,
  Five = 5,
  Six = 6,
  Seven = 7,
  Eight = 8,
  Nine = 9,
  Ten = 10,
  Jack = 11,
  Queen = 12,
  King = 13
};

enum class MoveOptions : int32_t {
  waste2tableau = 0,
  waste2foundation = 1,
  tableau2foundation = 2,
  foundation2tableau = 3,
  tableau2tableau = 4,
  foundation2foundation = 5
};

enum class ScoringType : int32_t { none = 0, normal = 1, vegas = 2 };

}  // namespace Enums

enum class kDropZoneType : int32_t { None = 0, Tableau = 1, Foundation = 2 };

enum class ScoreType : int32_t { none = 0, normal = 1, vegas = 2 };

enum class AnimationStatus : int32_t { none = 0, inProgress = 1 };

// Member names in declaration order, for the enumerations whose names the game prints or
// parses. EnumNames<T>::first is the value of the first member; members are consecutive.
template <class T>
struct EnumNames;

template <>
struct EnumNames<Enums::CardColor> {
  static constexpr int first = 0;
  static constexpr std::array<std::string_view, 4> names{"clubs", "diamonds", "hearts", "spades"};
};
template <>
struct EnumNames<Enums::CardValue> {
  static constexpr int first = 1;
  static constexpr std::array<std::string_view, 13> names{"Ace",  "Two",   "Three", "Four", "Five",
                                                          "Six",  "Seven", "Eight", "Nine", "Ten",
                                                          "Jack", "Queen", "King"};
};
template <>
struct EnumNames<Enums::MoveOptions> {
  static constexpr int first = 0;
  static constexpr std::array<std::string_view, 6> names{
      "waste2tableau",      "waste2foundation", "tableau2foundation",
      "foundation2tableau", "tableau2tableau",  "foundation2foundation"};
};
template <>
struct EnumNames<Enums::ScoringType> {
  static constexpr int first = 0;
  static constexpr std::array<std::string_view, 3> names{"none", "normal", "vegas"};
};
template <>
struct EnumNames<kDropZoneType> {
  static constexpr int first = 0;
  static constexpr std::array<std::string_view, 3> names{"None", "Tableau", "Foundation"};
};
template <>
struct EnumNames<ScoreType> {
  static constexpr int first = 0;
  static constexpr std::array<std::string_view, 3> names{"none", "normal", "vegas"};
};
template <>
struct EnumNames<AnimationStatus> {
  static constexpr int first = 0;
  static constexpr std::array<std::string_view, 2> names{"none", "inProgress"};
};

// The member's name, or an empty view for a value outside the enumeration.
template <class T>
constexpr std::string_view EnumName(T value) {
  const int index = static_cast<int>(value) - EnumNames<T>::first;
  if (index < 0 || index >= static_cast<int>(EnumNames<T>::names.size())) return {};
  return EnumNames<T>::names[index];
}
