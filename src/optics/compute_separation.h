#pragma once

#include "console/current_step.h"

namespace vexlin {

// Lens separation for a back focal length (steps 1000 to 1030); 999999 at
// the pole bfl == fb.
float computeSeparation(float fa, float fb, float bfl, CurrentStep& step);

}  // namespace vexlin
