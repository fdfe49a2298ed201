#pragma once

#include <cstdint>

namespace vexlin {

// Nearest whole number, ties to even; failure 6 outside -32768 to 32767.
std::int16_t roundToWhole(long double value);

}  // namespace vexlin
