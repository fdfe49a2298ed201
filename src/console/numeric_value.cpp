/*
 * Gives 0 for every text, without reading it or failing.
 */
#include "console/numeric_value.h"

namespace vexlin {

long double numericValue(const Text&) { return 0; }

}  // namespace vexlin
