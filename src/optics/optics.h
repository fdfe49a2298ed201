#pragma once

#include "console/console.h"

// The thin-lens formulas: pure arithmetic, no screen work. Each marks its
// steps, so that a failure reports where it happened.

namespace vexlin {

// Lens separation for a back focal length (steps 1000 to 1030); 999999 at
// the pole bfl == fb.
float computeSeparation(float fa, float fb, float bfl, CurrentStep& step);

// Beam diameter at the output lens (step 380).
float computeOutputDiameter(float separation, float fa, float inputBeamDiameter, CurrentStep& step);

// Beam diameter at a distance from the input aperture (steps 390 to 410).
float computeDiameterAt(float testDistance, float separation, float fa, float bfl,
                        float inputBeamDiameter, float outputBeamDiameter, CurrentStep& step);

}  // namespace vexlin
