/*
 * Works out a float's display text separately from the formatter under test and compares the two
 * over many bit patterns. Threads claim blocks of patterns from a shared counter, format each
 * finite value by two routes, and check both texts against the reference. Each thread keeps its
 * own tally and merges it under a lock when the patterns run out; the total is returned once every
 * thread is joined.
 */
#include "support/core/reference_format.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "numbers/format_number.h"
#include "support/core/failure_number.h"

namespace vexlin::test_support {

namespace {

// A float's exact expansion has at most 112 significant digits, so 120
// digits after the point of "%e" show every digit there is.
constexpr int exactDigits = 120;

}  // namespace

// The value must be finite, since "inf" has no 'e' for strchr to find, and digits must lie between
// 1 and exactDigits.
std::string referenceFormatNumber(float value, int digits) {
  if (value == 0) return " 0 ";
  char expansion[exactDigits + 16];
  std::snprintf(expansion, sizeof expansion, "%.*e", exactDigits,
                static_cast<double>(std::fabs(value)));
  // expansion is "d.ddd...e+XX": the significant digits, then the power of ten of the first.
  std::string significant = std::string(1, expansion[0]) + std::string(expansion + 2, exactDigits);
  int exponent = std::atoi(std::strchr(expansion, 'e') + 1);

  std::string kept = significant.substr(0, digits);
  // One digit settles the rounding, as the expansion is exact and later digits can only add to a
  // 5. With 3 digits, 999.5 gives 9995: the nines become 000, then 100, and the exponent goes from
  // 2 to 3.
  if (significant[digits] >= '5') {
    int at = digits - 1;
    while (at >= 0 && kept[at] == '9') kept[at--] = '0';
    if (at >= 0) {
      ++kept[at];
    } else {
      kept.pop_back();
      kept.insert(kept.begin(), '1');
      ++exponent;
    }
  }
  while (kept.size() > 1 && kept.back() == '0') kept.pop_back();

  const int count = static_cast<int>(kept.size());
  const int lastPower = exponent - count + 1;  // the power of ten of the last kept digit
  std::string body;
  // 1200 keeps 12 with lastPower 2 and gets its two zeros back. The rounded 999.5 above is 1 with
  // exponent 3, too long for 3 digits, and ends as 1E+3.
  if (lastPower >= 0 && exponent < digits) {
    body = kept + std::string(lastPower, '0');
  } else if (lastPower < 0 && -lastPower <= digits) {
    if (exponent >= 0) {
      body = kept.substr(0, exponent + 1) + "." + kept.substr(exponent + 1);
    } else {
      // At 7 digits, 0.0125 keeps 125 with exponent -2, so one zero follows the point.
      body.assign(1, '.').append(-exponent - 1, '0').append(kept);
    }
  } else {
    body = kept.substr(0, 1);
    if (count > 1) body.append(1, '.').append(kept, 1);
    body += exponent < 0 ? "E-" : "E+";
    body += std::to_string(std::abs(exponent));
  }
  return (value < 0 ? "-" : " ") + body + " ";
}

FormatSweep sweepSinglePatterns(std::uint32_t stride, int digits, int threads) {
  constexpr std::uint64_t patterns = std::uint64_t{1} << 32;
  // Rounded up, so the last product stays below 2^32: a stride of 3 makes 1431655766 steps and
  // ends on pattern 4294967295.
  const std::uint64_t steps = (patterns + stride - 1) / stride;
  constexpr std::uint64_t block = 1 << 16;
  constexpr std::size_t mismatchesKept = 10;

  std::atomic<std::uint64_t> nextBlock{0};
  std::mutex resultLock;
  FormatSweep result;
  auto work = [&] {
    FormatSweep own;
    for (;;) {
      const std::uint64_t first = nextBlock.fetch_add(block);
      if (first >= steps) break;
      const std::uint64_t last = std::min(first + block, steps);
      for (std::uint64_t step = first; step < last; ++step) {
        const auto pattern = static_cast<std::uint32_t>(step * stride);
        float value;
        std::memcpy(&value, &pattern, sizeof value);
        if (!std::isfinite(value)) continue;
        ++own.checked;
        // Both routes: through the extended format, and from the single's own bits.
        std::string actual;
        if (const int failure = failureNumberOf([&] { actual = formatNumber(value, digits); })) {
          // A failure becomes a text no reference can equal, so it counts as a mismatch.
          actual = "failure " + std::to_string(failure);
        }
        std::string fromSingle;
        if (const int failure = failureNumberOf(
                [&] { fromSingle = std::string(numberText(value, digits).view()); })) {
          fromSingle = "failure " + std::to_string(failure);
        }
        const std::string expected = referenceFormatNumber(value, digits);
        if (actual == expected && fromSingle == expected) continue;
        ++own.mismatches;
        if (own.firstMismatches.size() < mismatchesKept) {
          own.firstMismatches.push_back(
              {pattern, expected, actual == expected ? "from the single: " + fromSingle : actual});
        }
      }
    }
    // The counts don't depend on thread timing, but which mismatches are kept does.
    const std::lock_guard<std::mutex> guard(resultLock);
    result.checked += own.checked;
    result.mismatches += own.mismatches;
    for (FormatMismatch& mismatch : own.firstMismatches) {
      if (result.firstMismatches.size() < mismatchesKept) {
        result.firstMismatches.push_back(std::move(mismatch));
      }
    }
  };
  std::vector<std::thread> workers;
  for (int i = 0; i < threads; ++i) workers.emplace_back(work);
  for (std::thread& worker : workers) worker.join();
  return result;
}

}  // namespace vexlin::test_support
