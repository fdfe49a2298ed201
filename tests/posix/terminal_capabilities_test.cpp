#include "posix/terminal_capabilities.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "posix/terminal_output.h"

namespace vexlin {
namespace {

// Sets an environment variable for the length of a test, or unsets it.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* before = std::getenv(name)) before_ = before;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (before_) {
      ::setenv(name_, before_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> before_;
};

struct TermCase {
  const char* name;
  std::optional<std::string> term;
  TerminalCapabilities capabilities;
};
void PrintTo(const TermCase& term, std::ostream* os) { *os << term.name; }

class CapabilitiesOf : public testing::TestWithParam<TermCase> {};

// The entries of Debian's ncurses-base, which every Debian system has.
TEST_P(CapabilitiesOf, TheTerminalNamedByTerm) {
#if VEXLIN_TERMINFO
  const ScopedVariable term("TERM", GetParam().term);
  EXPECT_EQ(readTerminalCapabilities(), GetParam().capabilities);
#else
  GTEST_SKIP() << "built without terminfo";
#endif
}

constexpr TerminalCapabilities ecma48{};

INSTANTIATE_TEST_SUITE_P(
    Terms, CapabilitiesOf,
    testing::Values(TermCase{"Xterm256", "xterm-256color", {true, true, 256, true, true}},
                    TermCase{"Xterm", "xterm", {true, true, 8, true, true}},
                    TermCase{"Screen", "screen", {true, false, 8, true, true}},
                    TermCase{"LinuxConsole", "linux", {true, true, 8, true, true}},
                    TermCase{"Vt100", "vt100", {true, false, 0, false, true}},
                    TermCase{"Dumb", "dumb", {false, false, 0, false, true}},
                    TermCase{"Unknown", "vexlin-unknown", ecma48}, TermCase{"Empty", "", ecma48},
                    TermCase{"Unset", std::nullopt, ecma48}),
    [](const auto& info) { return std::string(info.param.name); });

struct StyleCase {
  const char* name;
  TerminalCapabilities capabilities;
  std::optional<std::string> noColor;
  std::optional<std::string> colorTerm;
  TerminalStyle::ColourMode colour;
};
void PrintTo(const StyleCase& style, std::ostream* os) { *os << style.name; }

class StyleFor : public testing::TestWithParam<StyleCase> {};

TEST_P(StyleFor, TheCapabilitiesAndTheEnvironment) {
  const StyleCase& given = GetParam();
  const ScopedVariable noColor("NO_COLOR", given.noColor);
  const ScopedVariable colorTerm("COLORTERM", given.colorTerm);
  const TerminalStyle style = terminalStyleFor(given.capabilities);
  EXPECT_EQ(style.colour, given.colour);
  EXPECT_EQ(style.eraseTakesBackground, given.capabilities.backgroundColourErase);
  EXPECT_EQ(style.columnMoves, given.capabilities.columnAddressing);
  EXPECT_EQ(style.wrapsAfterColumn80, given.capabilities.automaticMargins);
}

using ColourMode = TerminalStyle::ColourMode;

INSTANTIATE_TEST_SUITE_P(
    Styles, StyleFor,
    testing::Values(
        StyleCase{"ManyColours", {true, true, 256, true, true}, {}, {}, ColourMode::palette},
        StyleCase{"SixteenColours", {true, false, 16, false}, {}, {}, ColourMode::palette},
        StyleCase{"EightColours", {true, true, 8, true}, {}, {}, ColourMode::eightColours},
        StyleCase{"NoColours", {true, false, 0, false, true}, {}, {}, ColourMode::none},
        StyleCase{
            "TrueColour", {true, true, 256, true, true}, {}, "truecolor", ColourMode::trueColour},
        StyleCase{"NoColorWins", {true, true, 256, true, true}, "1", "24bit", ColourMode::none},
        StyleCase{"EmptyNoColor", {true, true, 8, true}, "", {}, ColourMode::eightColours}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexlin
