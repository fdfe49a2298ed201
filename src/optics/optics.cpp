#include "optics/optics.h"

#include <cmath>

#include "numbers/numbers.h"

namespace vexlin {

namespace {
// Stands for the unbounded separation at the pole bfl == fb.
constexpr float poleSeparation = 999999;
}  // namespace

float computeSeparation(float fa, float fb, float bfl, CurrentStep& step) {
  return SeparationFormula(fa, fb).at(bfl, step);
}

const SeparationFormula::FixedTerms& SeparationFormula::fixedTerms() {
  if (!fixed_) {
    const Extended inverseFa = Extended(1) / fa_;
    fixed_ = FixedTerms{inverseFa, inverseFa / fb_, inverseFa + Extended(1) / fb_};
  }
  return *fixed_;
}

float SeparationFormula::at(float bfl, CurrentStep& step) {
  step.mark(1000);
  float separation = poleSeparation;
  if (bfl != fb_) {
    step.mark(1005);
    const FixedTerms& fixed = fixedTerms();
    const Extended a = fixed.inverseFa / bfl;
    const Extended b = fixed.inverseFaOverFb;
    const Extended d = b - a;
    // Q is held in single precision, which is why the result can differ in
    // its last bit from the closed form rounded once.
    const float q = storeSingle(Extended(1) / d);

    step.mark(1010);
    const Extended h = Extended(1) / bfl;
    const Extended k = fixed.inverseSum - h;
    const Extended m = k * q;
    separation = storeSingle(m);
  }
  step.mark(1030);
  return separation;
}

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
