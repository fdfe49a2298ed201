#pragma once

#include "base/base.h"

namespace vexlin::test_support {

// Two texts are equal when they have the same length and the same code in
// every place, NUL included: what the program's own comparisons of Text do.
inline bool textsEqual(const Text& a, const Text& b) { return a == b; }

}  // namespace vexlin::test_support
