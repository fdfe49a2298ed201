#include "optics/beam_diameter.h"

#include <cmath>

#include "console/number_model.h"

namespace vexlin {

namespace {

// The input lens's cone: as wide as the input beam at the aperture, of no
// width at the focal point of the input lens.
Extended inputConeWidth(float distance, float fa, float inputBeamDiameter) {
  return ((Extended(distance) - fa) * inputBeamDiameter) / fa;
}

}  // namespace

float computeOutputDiameter(float separation, float fa, float inputBeamDiameter,
                            CurrentStep& step) {
  step.mark(380);
  return storeSingle(abs(inputConeWidth(separation, fa, inputBeamDiameter)));
}

float computeDiameterAt(float testDistance, float separation, float fa, float bfl,
                        float inputBeamDiameter, float outputBeamDiameter, CurrentStep& step) {
  step.mark(390);
  if (testDistance > separation) {
    step.mark(410);
    // The output lens's cone: as wide as the output beam at the output lens,
    // of no width at the focal point of the system.
    const Extended width =
        (((Extended(separation) + bfl) - testDistance) * outputBeamDiameter) / bfl;
    return std::fabs(storeSingle(width));
  }
  step.mark(400);
  return std::fabs(storeSingle(inputConeWidth(testDistance, fa, inputBeamDiameter)));
}

}  // namespace vexlin
