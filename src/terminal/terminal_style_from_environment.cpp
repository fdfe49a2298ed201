/*
 * Builds the style from two environment variables and the character set of the user's locale.
 */
#include "terminal/terminal_style_from_environment.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <string_view>

namespace vexlin {

namespace {

bool isSetAndNotEmpty(const char* value) { return value != nullptr && *value != '\0'; }

TerminalStyle::ColourMode colourModeFromEnvironment() {
  // Tested first, so NO_COLOR=1 wins over COLORTERM=truecolor; an empty NO_COLOR counts as unset.
  if (isSetAndNotEmpty(std::getenv("NO_COLOR"))) return TerminalStyle::ColourMode::none;
  const char* colorTerm = std::getenv("COLORTERM");
  if (colorTerm != nullptr) {
    const std::string_view value = colorTerm;
    if (value == "truecolor" || value == "24bit") return TerminalStyle::ColourMode::trueColour;
  }
  return TerminalStyle::ColourMode::palette;
}

// Only asks: the program's own character handling stays in the "C" locale.
bool localeIsUtf8() {
  std::setlocale(LC_CTYPE, "");
  // Compared before the locale is set back, since nl_langinfo answers for the locale in force and
  // a later setlocale may overwrite its string.
  const bool utf8 = std::string_view(::nl_langinfo(CODESET)) == "UTF-8";
  std::setlocale(LC_CTYPE, "C");
  return utf8;
}

}  // namespace

TerminalStyle terminalStyleFromEnvironment() {
  TerminalStyle style;
  style.colour = colourModeFromEnvironment();
  style.utf8 = localeIsUtf8();
  return style;
}

}  // namespace vexlin
