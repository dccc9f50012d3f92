#pragma once
// How each of the game's languages writes a whole number, after the Unicode CLDR: the
// separator between groups of three digits, and how many digits a number needs before it
// is grouped at all (Spanish leaves 7456 whole but writes 12.345).

#include <string>
#include <string_view>

struct NumberConventions {
  std::string_view groupSeparator;
  int minimumGroupingDigits;
};

// The conventions of a language code of the game; English's for any other text.
NumberConventions NumberConventionsOf(std::string_view languageCode);

// The integer with its digits grouped as the language writes them, and a leading minus for
// a negative value.
std::string GroupDigits(long long value, std::string_view languageCode);
