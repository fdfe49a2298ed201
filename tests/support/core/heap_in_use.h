#pragma once

#include <cstddef>

namespace vexlin::test_support {

// The bytes of heap memory currently allocated and not yet freed, from the
// allocator in use (AddressSanitizer's when the build has it).
std::size_t heapInUse();

}  // namespace vexlin::test_support
