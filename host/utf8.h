#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace host {

// The code point starting at byte i, and how many bytes it takes; a broken sequence counts
// as one replacement character (U+FFFD) of one byte, so bad text cannot stall a loop.
std::pair<uint32_t, size_t> DecodeUtf8(const std::string& s, size_t i);

}  // namespace host
