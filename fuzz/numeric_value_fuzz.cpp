// Reads any text as a number and checks what must hold of every reading:
// the only failure is 6, the value is finite, radix forms give 16-bit whole
// numbers, storing fails with 6 exactly beyond the single range, and a stored
// value written with 16 digits reads back as itself.
#include <cstddef>
#include <cstdint>

#include "console/console.h"
#include "numbers/format_number.h"
#include "numbers/numbers.h"
#include "require.h"

namespace {

using vexlin::fuzz::require;

// Half way from the largest single to 2^128: from here on storing overflows.
constexpr double singleOverflow = 0x1.ffffffp127;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vexlin;
  const Text text(reinterpret_cast<const char*>(data), size);
  Extended value = 0;
  try {
    value = numericValue(text);
  } catch (const Failure& failure) {
    require(failure.number == overflowFailure, "numericValue fails only with 6");
    return 0;
  }
  require(value.value().isFinite(), "the value is finite");
  const std::size_t start = text.find_first_not_of(" \t\n");
  if (start != Text::npos && text[start] == '&') {
    require(Extended(value.value().nearestWhole()) == value && value >= -32768 && value <= 32767,
            "a radix form gives a 16-bit whole number");
  }

  float stored;
  try {
    stored = storeSingle(value);
  } catch (const Failure& failure) {
    require(failure.number == overflowFailure, "storing fails only with 6");
    require(abs(value) >= singleOverflow, "storing fails only beyond the single range");
    return 0;
  }
  require(abs(value) < singleOverflow, "storing beyond the single range fails");

  require(formatNumber(stored, singleDigits).back() == ' ', "the display form ends with a blank");
  const Text exact = formatNumber(stored, doubleDigits);
  require(storeSingle(numericValue(exact)) == stored, "16 digits read back as the stored value");
  return 0;
}
