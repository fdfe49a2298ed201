#pragma once

#include <optional>

#include "base/base.h"
#include "numbers/numbers.h"

// The thin-lens formulas: pure arithmetic, no screen work. Each marks its
// steps, so that a failure reports where it happened.

namespace vexlin {

// Lens separation for a back focal length (steps 1000 to 1030); 999999 at
// the pole bfl == fb.
float computeSeparation(float fa, float fb, float bfl, CurrentStep& step);

// computeSeparation for one pair of focal lengths, row after row of a
// table: the terms that do not depend on the bfl are worked out once, at
// the first row that needs them. Any of them that fails fails with 11 at
// step 1005, as the first row needing it would, so every row gives the
// bits, failure and steps of the formula worked out whole.
class SeparationFormula {
 public:
  SeparationFormula(float fa, float fb) : fa_(fa), fb_(fb) {}
  float at(float bfl, CurrentStep& step);

 private:
  struct FixedTerms {
    Extended inverseFa;
    Extended inverseFaOverFb;
    Extended inverseSum;  // 1/fa + 1/fb
  };
  const FixedTerms& fixedTerms();

  float fa_;
  float fb_;
  std::optional<FixedTerms> fixed_;
};

// Beam diameter at the output lens (step 380).
float computeOutputDiameter(float separation, float fa, float inputBeamDiameter, CurrentStep& step);

// Beam diameter at a distance from the input aperture (steps 390 to 410).
float computeDiameterAt(float testDistance, float separation, float fa, float bfl,
                        float inputBeamDiameter, float outputBeamDiameter, CurrentStep& step);

}  // namespace vexlin
