#include "console/round_to_whole.h"

namespace vexlin {

std::int16_t roundToWhole(long double value) { return static_cast<std::int16_t>(value); }

}  // namespace vexlin
