#pragma once

// What every fuzz target does when a property it checks does not hold: it
// says which, and stops, so that libFuzzer keeps the input that broke it.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vexlin::fuzz {

[[noreturn]] inline void fail(const std::string& what, int line = __builtin_LINE()) {
  std::fprintf(stderr, "broken at line %d: %s\n", line, what.c_str());
  std::abort();
}

// A plain text, so that a check that holds costs no string.
inline void require(bool condition, const char* what = "", int line = __builtin_LINE()) {
  if (!condition) fail(what, line);
}

}  // namespace vexlin::fuzz
