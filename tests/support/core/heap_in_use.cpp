/*
 * Asks the active allocator how many bytes are in use, choosing the query when compiling because
 * each allocator keeps its own books.
 */
#include "support/core/heap_in_use.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEXLIN_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VEXLIN_ADDRESS_SANITIZER 1
#endif

#ifdef VEXLIN_ADDRESS_SANITIZER
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace vexlin::test_support {

std::size_t heapInUse() {
#ifdef VEXLIN_ADDRESS_SANITIZER
  return __sanitizer_get_current_allocated_bytes();
#elif defined(_WIN32)
  std::size_t inUse = 0;
  // The zeroed entry makes the walk start at the first block; each call then advances it.
  _HEAPINFO entry{};
  while (_heapwalk(&entry) == _HEAPOK) {
    if (entry._useflag == _USEDENTRY) inUse += entry._size;
  }
  return inUse;
#else
  return mallinfo2().uordblks;
#endif
}

}  // namespace vexlin::test_support
