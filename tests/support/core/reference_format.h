#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vexlin::test_support {

// The display form of a single-precision value worked out the slow, plain
// way: the C library writes its exact decimal expansion, the digit string is
// rounded half away from zero, and the text is put together from it.
std::string referenceFormatNumber(float value, int digits);

struct FormatMismatch {
  std::uint32_t pattern;
  std::string expected;
  std::string actual;
};

struct FormatSweep {
  std::uint64_t checked = 0;
  std::uint64_t mismatches = 0;
  std::vector<FormatMismatch> firstMismatches;  // at most a few
};

// Compares formatNumber with the reference on the bit patterns 0, stride,
// 2 × stride, ... (modulo 2^32, so an odd stride visits each pattern once),
// the infinite and undefined ones skipped, spread over `threads` threads.
// A stride of 1 checks every finite single-precision value.
FormatSweep sweepSinglePatterns(std::uint32_t stride, int digits, int threads);

}  // namespace vexlin::test_support
