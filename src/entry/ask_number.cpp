#include "entry/ask_number.h"

namespace vexlin {

void askNumber(Console&, int, int, const Text&, float&) {}

}  // namespace vexlin
