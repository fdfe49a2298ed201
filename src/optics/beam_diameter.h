#pragma once

#include "console/current_step.h"

namespace vexlin {

// Beam diameter at the output lens (step 380).
float computeOutputDiameter(float separation, float fa, float inputBeamDiameter, CurrentStep& step);

// Beam diameter at a distance from the input aperture (steps 390 to 410).
float computeDiameterAt(float testDistance, float separation, float fa, float bfl,
                        float inputBeamDiameter, float outputBeamDiameter, CurrentStep& step);

}  // namespace vexlin
