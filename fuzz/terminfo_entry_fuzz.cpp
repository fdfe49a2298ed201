// Any bytes as a compiled terminfo entry, and as the TERMINFO value that the
// search for a description meets first (a quick dump when they start with
// hex: or b64:): the checks never read outside what they are given, which
// AddressSanitizer would tell, and never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "posix/terminfo_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  [[maybe_unused]] const bool sound = vexlin::isSoundCompiledEntry(bytes);
  // A name no system directory holds, so that only the bytes can answer.
  [[maybe_unused]] const vexlin::FoundDescription found =
      vexlin::findCompiledDescription("vexlin-fuzz", {bytes, std::nullopt, std::nullopt});
  return 0;
}
