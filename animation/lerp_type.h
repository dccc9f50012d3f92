#pragma once
// The easing kinds of the tween animator. Kept in its own header until the shared
// enumerations header lands; `Enums` is a plain scope, so both can add to it.

#include <cstdint>

namespace Enums {

enum class LerpType : int32_t {
  hermite = 0,
  sinerp = 1,
  coserp = 2,
  berp = 3,
  clerp = 4,
  lerp = 5
};

}  // namespace Enums
