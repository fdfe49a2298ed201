#pragma once

#include "base/run_endings.h"

namespace vexlin::test_support {

// The number of the failure that `work` raises, or 0 when it raises none.
template <typename Work>
int failureNumberOf(Work&& work) {
  try {
    work();
  } catch (const Failure& failure) {
    return failure.number;
  }
  return 0;
}

}  // namespace vexlin::test_support
