#include "optics/compute_separation.h"

#include "console/number_model.h"

namespace vexlin {

namespace {
// Stands for the unbounded separation at the pole bfl == fb.
constexpr float poleSeparation = 999999;
}  // namespace

float computeSeparation(float fa, float fb, float bfl, CurrentStep& step) {
  step.mark(1000);
  float separation = poleSeparation;
  if (bfl != fb) {
    step.mark(1005);
    Extended a = Extended(1) / fa;
    a = a / bfl;
    Extended b = Extended(1) / fa;
    b = b / fb;
    const Extended d = b - a;
    // Q is held in single precision, which is why the result can differ in
    // its last bit from the closed form rounded once.
    const float q = storeSingle(Extended(1) / d);

    step.mark(1010);
    const Extended c = Extended(1) / fa;
    const Extended g = Extended(1) / fb;
    const Extended s = c + g;
    const Extended h = Extended(1) / bfl;
    const Extended k = s - h;
    const Extended m = k * q;
    separation = storeSingle(m);
  }
  step.mark(1030);
  return separation;
}

}  // namespace vexlin
