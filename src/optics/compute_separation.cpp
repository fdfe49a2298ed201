#include "optics/compute_separation.h"

namespace vexlin {

float computeSeparation(float, float, float, CurrentStep&) { return 0; }

}  // namespace vexlin
