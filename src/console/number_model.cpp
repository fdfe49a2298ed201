#include "console/number_model.h"

namespace vexlin {

Extended operator+(Extended a, Extended b) { return a.value() + b.value(); }
Extended operator-(Extended a, Extended b) { return a.value() - b.value(); }
Extended operator*(Extended a, Extended b) { return a.value() * b.value(); }
Extended operator/(Extended a, Extended b) { return a.value() / b.value(); }
float storeSingle(Extended value) { return static_cast<float>(value.value()); }

}  // namespace vexlin
