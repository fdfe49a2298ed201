#include "optics/beam_diameter.h"

namespace vexlin {

float computeOutputDiameter(float, float, float, CurrentStep&) { return 0; }
float computeDiameterAt(float, float, float, float, float, float, CurrentStep&) { return 0; }

}  // namespace vexlin
