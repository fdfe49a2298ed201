// The software extended format against the x87 unit, on many threads.
// Usage: extended_differential [operations [first seed [threads]]]
#include "support/core/extended_differential.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

// Splits the operations evenly over the workers, adds up their tallies and exits with 0 only if
// nothing differed. The division drops its remainder: 10 operations on 4 threads make 2 each.
int main(int argc, char** argv) {
  const std::uint64_t operations = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000000;
  // Worker i uses this seed plus i, so a run on 8 threads from seed 1 uses 1 to 8; start the next
  // at 9 for new samples.
  const std::uint64_t firstSeed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  // hardware_concurrency() may return 0 when the count is unknown.
  const int threads = argc > 3
                          ? std::max(1, std::atoi(argv[3]))
                          : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const auto start = std::chrono::steady_clock::now();

  // Sized before any thread starts: each worker writes its own slot without a lock, and the extra
  // last slot is for the powers of ten.
  std::vector<vexlin::test_support::DifferentialTally> tallies(threads + 1);
  std::vector<std::thread> workers;
  for (int i = 0; i < threads; ++i) {
    workers.emplace_back([&, i] {
      tallies[i] = vexlin::test_support::compareOperations(firstSeed + i, operations / threads);
    });
  }
  tallies[threads] = vexlin::test_support::comparePowersOfTen();
  // The tallies may be read only after the joins.
  for (std::thread& worker : workers) worker.join();

  std::uint64_t checked = 0;
  std::uint64_t mismatches = 0;
  for (const vexlin::test_support::DifferentialTally& tally : tallies) {
    checked += tally.checked;
    mismatches += tally.mismatches;
    for (const std::string& mismatch : tally.firstMismatches)
      std::printf("  %s\n", mismatch.c_str());
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%d threads: %llu operations checked, %llu mismatches, %.1f s\n", threads,
              static_cast<unsigned long long>(checked), static_cast<unsigned long long>(mismatches),
              elapsed.count());
  return mismatches == 0 ? 0 : 1;
}
