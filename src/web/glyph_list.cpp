#include <cstdio>

#include "terminal/code_page.h"

// Writes the glyph of every code, one line each from code 0 to 255, as
// U+XXXX: the characters that the page's font must hold.
int main() {
  for (const char32_t glyph : vexlin::codePageGlyphs) {
    std::printf("U+%04X\n", static_cast<unsigned>(glyph));
  }
  return 0;
}
