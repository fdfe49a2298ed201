#include "console/format_number.h"

namespace vexlin {

Text formatNumber(long double, int) { return " 0 "; }

}  // namespace vexlin
