#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "numbers/numbers.h"

#ifdef VEXLIN_HARDWARE_EXTENDED

namespace vexlin::test_support {

// The software extended format against the x87 unit: random operations on
// operands drawn from every class (zeros, subnormals, pseudo-denormals, the
// ends of the exponent range, invalid encodings, single-precision values,
// near-ties, near-cancellations), compared bit for bit and by the exception
// that the unit raises.
struct DifferentialTally {
  std::uint64_t checked = 0;
  std::uint64_t mismatches = 0;
  std::vector<std::string> firstMismatches;  // a few, described
};

DifferentialTally compareOperations(std::uint64_t seed, std::uint64_t count);

// Each power of ten that the text-to-number rule can divide or multiply by,
// against the C library's correctly rounded reading of "1e<n>", and used on
// digit strings of every length as the rule does.
DifferentialTally comparePowersOfTen();

}  // namespace vexlin::test_support

#endif
