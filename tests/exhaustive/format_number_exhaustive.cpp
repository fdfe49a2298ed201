// Checks formatNumber on every finite single-precision value against the exact
// reference.  Usage: format_number_exhaustive [stride [digits]]
// A stride above 1 checks every stride-th bit pattern (modulo 2^32) instead.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "support/core/reference_format.h"

// Exits with 0 if every checked value matched, 1 on a mismatch and 2 on bad arguments, so a script
// can tell a failed check from a wrong call.
int main(int argc, char** argv) {
  // Text that is no number becomes 0, which the check below refuses; a stride of 0 would never
  // move on to another pattern.
  const auto stride = static_cast<std::uint32_t>(argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1);
  const int digits = argc > 2 ? std::atoi(argv[2]) : 7;
  if (stride == 0 || (digits != 7 && digits != 16)) {
    std::fprintf(stderr, "usage: %s [stride [7|16]]\n", argv[0]);
    return 2;
  }
  // hardware_concurrency() may return 0, and the sweep needs at least one thread.
  const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const auto start = std::chrono::steady_clock::now();
  const vexlin::test_support::FormatSweep sweep =
      vexlin::test_support::sweepSinglePatterns(stride, digits, threads);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

  std::printf("%d digits, stride %u, %d threads: %llu checked, %llu mismatches, %.1f s\n", digits,
              stride, threads, static_cast<unsigned long long>(sweep.checked),
              static_cast<unsigned long long>(sweep.mismatches), elapsed.count());
  // These are only the first mismatches, shown with the value's bits in hex; the count above
  // covers the whole sweep.
  for (const vexlin::test_support::FormatMismatch& mismatch : sweep.firstMismatches) {
    std::printf("  %08x: expected \"%s\", got \"%s\"\n", mismatch.pattern,
                mismatch.expected.c_str(), mismatch.actual.c_str());
  }
  return sweep.mismatches == 0 ? 0 : 1;
}
