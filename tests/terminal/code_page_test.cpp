/*
 * Checks the table of glyphs for the 256 codes, the search from a glyph back to its code, and the
 * bytes written for a code. The printable codes are compared with the platform's own converter,
 * and the control codes with symbols spelled out here. The search is then run on that same table,
 * so its results mean little unless the table tests pass.
 */
#include "terminal/code_page.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <string>

namespace vexlin {
namespace {

// What the system's own IBM437 table makes of one byte, as a code point.
char32_t systemCp437(std::uint8_t code) {
  const char in = static_cast<char>(code);
#ifdef _WIN32
  wchar_t out = 0;
  EXPECT_EQ(::MultiByteToWideChar(437, 0, &in, 1, &out, 1), 1) << "code " << int{code};
  return out;
#else
  // Naming the byte order keeps iconv from writing a byte order mark, which would fill the four
  // bytes of the output before the character.
  iconv_t converter = ::iconv_open("UTF-32LE", "IBM437");
  EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
  char* inPointer = const_cast<char*>(&in);
  unsigned char out[4] = {};
  char* outPointer = reinterpret_cast<char*>(out);
  std::size_t inLeft = 1;
  std::size_t outLeft = sizeof out;
  const std::size_t converted = ::iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
  ::iconv_close(converter);
  EXPECT_NE(converted, static_cast<std::size_t>(-1)) << "code " << int{code};
  // The bytes are joined lowest first, whatever the host's byte order: E9 00 00 00 gives U+00E9.
  // The last one is widened before its shift, since shifting an int by 24 could reach the sign
  // bit.
  return out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
#endif
}

// A C library for another machine run under qemu-user has no conversion
// tables at hand; Windows always has its own.
bool systemKnowsIbm437() {
#ifdef _WIN32
  return true;
#else
  iconv_t converter = ::iconv_open("UTF-32LE", "IBM437");
  // iconv_open reports failure as -1, not null, and there is then nothing to close.
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  ::iconv_close(converter);
  return true;
#endif
}

TEST(CodePageGlyphs, PrintableAsciiAndUpperHalfAreTheSystemsIbm437) {
  if (!systemKnowsIbm437()) GTEST_SKIP() << "iconv has no IBM437 table on this machine";
  for (int code = 32; code < 256; ++code) {
    // The converters give the control character DEL here, while the table holds a drawn symbol,
    // checked in the next test.
    if (code == 127) continue;
    EXPECT_EQ(codePageGlyphs[code], systemCp437(static_cast<std::uint8_t>(code)))
        << "code " << code;
  }
}

TEST(CodePageGlyphs, ControlCodesShowThePcSymbols) {
  const std::u32string symbols = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
  for (int code = 0; code < 32; ++code) {
    EXPECT_EQ(codePageGlyphs[code], symbols[code]) << "code " << code;
  }
  EXPECT_EQ(codePageGlyphs[127], U'⌂');
  EXPECT_EQ(codePageGlyphs[32], U' ');
  EXPECT_EQ(codePageGlyphs[255], U'\u00A0');
}

TEST(CodeForCharacter, FindsEveryCodeFromOneTo255ByItsGlyph) {
  // Code 0 is left out because it shares the blank with code 32, and the search must answer 32.
  for (int code = 1; code < 256; ++code) {
    EXPECT_EQ(codeForCharacter(codePageGlyphs[code]), code) << "code " << code;
  }
}

TEST(CodeForCharacter, ReportsCharactersOutsideTheCodePage) {
  // U+0007 is the control character itself; code 7 shows a bullet, so only the bullet is found.
  for (const char32_t character : {U'\0', U'\u0007', U'\u0080', U'€', U'✓', U'\U0001F600'}) {
    EXPECT_EQ(codeForCharacter(character), std::nullopt) << "U+" << std::hex << +character;
  }
  EXPECT_EQ(codeForCharacter(U'é'), 130);
  EXPECT_EQ(codeForCharacter(U'£'), 156);
}

TEST(AppendCodeGlyph, WritesUtf8OrAsciiWithQuestionMarks) {
  struct Case {
    std::uint8_t code;
    bool utf8;
    std::string bytes;
  };
  const Case cases[] = {
      {0, true, " "},      {0, false, " "},       {'A', true, "A"},      {'A', false, "A"},
      {1, true, "\u263A"}, {1, false, "?"},       {127, false, "?"},     {130, true, "\u00E9"},
      {130, false, "?"},   {219, true, "\u2588"}, {255, true, "\u00A0"}, {255, false, "?"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(codeGlyph(c.code, c.utf8), c.bytes)
        << "code " << int{c.code} << (c.utf8 ? " utf8" : " ascii");
  }
}

}  // namespace
}  // namespace vexlin
