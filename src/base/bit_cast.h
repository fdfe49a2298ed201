#pragma once

#include <bit>
#include <cstring>
#include <type_traits>

namespace vexlin {

// std::bit_cast, which some standard libraries still lack (emscripten 3.1's
// libc++): the same copy of the object representation through memcpy there.
template <typename To, typename From>
To bitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
#ifdef __cpp_lib_bit_cast
  return std::bit_cast<To>(from);
#else
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
#endif
}

}  // namespace vexlin
