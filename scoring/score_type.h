#pragma once
// The scoring mode of the current game. Kept in its own header until the shared
// enumerations header lands.

#include <cstdint>

enum class ScoreType : int32_t { none = 0, normal = 1, vegas = 2 };
