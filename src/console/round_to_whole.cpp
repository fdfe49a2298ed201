#include "console/round_to_whole.h"

#include <cmath>

#include "console/failure.h"

namespace vexlin {

std::int16_t roundToWhole(long double value) {
  // The default rounding mode is to nearest, ties to even.
  const long double whole = std::nearbyint(value);
  if (!(whole >= -32768 && whole <= 32767)) raiseFailure(overflowFailure);  // NaN too
  return static_cast<std::int16_t>(whole);
}

}  // namespace vexlin
