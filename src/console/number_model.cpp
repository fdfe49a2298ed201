#include "console/number_model.h"

#include <cmath>

#include "console/failure.h"

namespace vexlin {

namespace {

// The x87 unit has already rounded the result; only its kind is checked.
Extended checkedResult(long double result, Extended a, Extended b, int invalidFailure) {
  if (std::isnan(result)) raiseFailure(invalidFailure);
  if (std::isinf(result) && std::isfinite(a.value()) && std::isfinite(b.value())) {
    raiseFailure(overflowFailure);
  }
  return result;
}

}  // namespace

Extended operator+(Extended a, Extended b) {
  return checkedResult(a.value() + b.value(), a, b, illegalFunctionCall);
}

Extended operator-(Extended a, Extended b) {
  return checkedResult(a.value() - b.value(), a, b, illegalFunctionCall);
}

Extended operator*(Extended a, Extended b) {
  return checkedResult(a.value() * b.value(), a, b, illegalFunctionCall);
}

Extended operator/(Extended a, Extended b) {
  if (b.value() == 0) raiseFailure(divisionByZero);
  return checkedResult(a.value() / b.value(), a, b, divisionByZero);
}

float storeSingle(Extended value) {
  if (!std::isfinite(value.value())) raiseFailure(overflowFailure);
  // One rounding, straight from the extended format to single precision.
  const float stored = static_cast<float>(value.value());
  if (std::isinf(stored)) raiseFailure(overflowFailure);
  return stored;
}

}  // namespace vexlin
