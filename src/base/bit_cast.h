#pragma once

#include <bit>
#include <type_traits>

namespace vexlin {

// std::bit_cast, which some standard libraries still lack (emscripten 3.1's
// libc++): there the compiler's own bit cast, which GCC and clang have, so
// that it still works in constant expressions.
template <typename To, typename From>
constexpr To bitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
#ifdef __cpp_lib_bit_cast
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}

}  // namespace vexlin
