#pragma once
// Strict number parsing for the command line and driver commands: the whole text must be
// the number (no sign unless allowed, no spaces, no trailing characters).

#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

// A whole number in [minValue, maxValue], decimal digits only.
std::optional<int64_t> ParseWhole(std::string_view text, int64_t minValue, int64_t maxValue);
// A finite decimal number (digits with an optional fraction, no exponent, no sign) in
// [minValue, maxValue].
std::optional<double> ParseDecimal(std::string_view text, double minValue, double maxValue);

}  // namespace app
