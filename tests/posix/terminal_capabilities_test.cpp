#include "posix/terminal_capabilities.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "base/quoting.h"
#include "posix/terminal_output.h"
#include "support/core/terminfo_entries.h"

namespace vexlin {
namespace {

// Sets an environment variable for the length of a test, or unsets it.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    // The old value is copied at once, since getenv's pointer may go stale when the variable is
    // changed. An empty before_ means the variable was not set, which the destructor tells apart
    // from one set to an empty string.
    if (const char* before = std::getenv(name)) before_ = before;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  // Scopes may nest over one variable: the inner one is destroyed first and puts back what the
  // outer one had set.
  ~ScopedVariable() {
    if (before_) {
      ::setenv(name_, before_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Kept as a pointer for the destructor, so the name must outlive this object; the tests pass
  // string literals.
  const char* name_;
  std::optional<std::string> before_;
};

// One terminal and what is expected of it; a variable given as nullopt is unset, not set to
// nothing. The name ends up in the test's name, where GoogleTest takes only letters, digits and
// underscores.
struct TermCase {
  const char* name;
  std::optional<std::string> term;
  TerminalCapabilities capabilities;
  // GNU screen's session, when the terminal is one of its windows.
  std::optional<std::string> screenSession = std::nullopt;
};
void PrintTo(const TermCase& term, std::ostream* os) { *os << term.name; }

class CapabilitiesOf : public testing::TestWithParam<TermCase> {};

// The entries of Debian's ncurses-base, which every Debian system has.
TEST_P(CapabilitiesOf, TheTerminalNamedByTerm) {
#if VEXLIN_TERMINFO
  const ScopedVariable term("TERM", GetParam().term);
  // A case without a session unsets STY, so running the tests inside GNU screen does not change
  // the results.
  const ScopedVariable session("STY", GetParam().screenSession);
  EXPECT_EQ(readTerminalCapabilities(), GetParam().capabilities);
#else
  GTEST_SKIP() << "built without terminfo";
#endif
}

// The members' default values, expected whenever TERM leads to no usable description: unset,
// empty, unknown, generic or damaged.
constexpr TerminalCapabilities ecma48{};

INSTANTIATE_TEST_SUITE_P(
    Terms, CapabilitiesOf,
    testing::Values(
        TermCase{"Xterm256", "xterm-256color", {true, true, 256, true, true}},
        TermCase{"Xterm", "xterm", {true, true, 8, true, true}},
        TermCase{"Screen", "screen", {true, false, 8, true, true}},
        TermCase{"LinuxConsole", "linux", {true, true, 8, true, true}},
        TermCase{"Vt100", "vt100", {true, false, 0, false, true}},
        TermCase{"Dumb", "dumb", {false, false, 0, false, true}},
        TermCase{"Xterm256InGnuScreen",
                 "xterm-256color",
                 {true, false, 256, true, true},
                 "4242.pts-0.host"},
        TermCase{"LinuxInGnuScreen", "linux", {true, false, 8, true, true}, "4242.pts-0.host"},
        TermCase{"EmptyScreenSession", "xterm-256color", {true, true, 256, true, true}, ""},
        TermCase{"Unknown", "vexlin-unknown", ecma48},
        TermCase{"GenericUnknown", "unknown", ecma48}, TermCase{"Empty", "", ecma48},
        TermCase{"Unset", std::nullopt, ecma48}),
    [](const auto& info) { return std::string(info.param.name); });

// The list agrees with ncurses' own entries of its names, where the build
// reads them, so that a program without a database refuses or draws on
// each as one with it does; without terminfo, the build takes the list.
TEST(KnownWithoutDescription, GetWhatTheirDescriptionsGive) {
  for (const KnownTerminal& known : terminalsKnownWithoutDescription()) {
    const ScopedVariable term("TERM", std::string(known.term));
    EXPECT_EQ(readTerminalCapabilities(), known.capabilities) << "TERM=" << known.term;
    EXPECT_EQ(capabilitiesWithoutDescription(known.term), known.capabilities) << known.term;
  }
  EXPECT_FALSE(capabilitiesWithoutDescription("dumb").cursorAddressing);
  EXPECT_EQ(capabilitiesWithoutDescription("vexlin-unknown"), ecma48);
}

TEST(KnownWithoutDescription, AreTheReadmesTable) {
  std::ifstream file(VEXLIN_README);
  std::stringstream readme;
  readme << file.rdbuf();
  for (const KnownTerminal& known : terminalsKnownWithoutDescription()) {
    const std::string term =
        known.term.empty() ? "empty or unset" : "`" + std::string(known.term) + "`";
    const std::string row = "\n| " + term + " | " + std::string(known.gets) + " |\n";
    EXPECT_NE(readme.str().find(row), std::string::npos) << row;
  }
}

#if VEXLIN_TERMINFO

// A terminfo directory of the test's own, searched before the system's.
class OwnTerminfo : public testing::Test {
 protected:
  // The capabilities read for the terminal `name`, and what reading them
  // wrote on standard error.
  std::pair<TerminalCapabilities, std::string> readFor(const std::string& name) {
    const ScopedVariable term("TERM", name);
    // GoogleTest allows one capture of standard error at a time, so this one is ended before the
    // function returns and the next call can start its own.
    testing::internal::CaptureStderr();
    const TerminalCapabilities capabilities = readTerminalCapabilities();
    return {capabilities, testing::internal::GetCapturedStderr()};
  }
  // Compared with all that was captured, so a second warning, or a line written by libtinfo, fails
  // the test too.
  static std::string warningFor(const std::string& place) {
    return "vexlin: the terminfo description " + quotedForMessage(place) +
           " cannot be read; drawing as for a terminal it does not know\n";
  }

  // Must stay ahead of the variables: they take its path when they are built, and are put back
  // before the directory is destroyed.
  test_support::TerminfoDirectory directory;
  const ScopedVariable terminfo{"TERMINFO", directory.path()};
  // Keeps a ~/.terminfo of whoever runs the tests out of the search.
  const ScopedVariable home{"HOME", directory.path()};
  const ScopedVariable terminfoDirs{"TERMINFO_DIRS", std::nullopt};
};

TEST_F(OwnTerminfo, ASoundDescriptionIsRead) {
  directory.compile("vexlin-test", test_support::testTerminalSource("vexlin-test"));
  const auto [capabilities, errors] = readFor("vexlin-test");
  EXPECT_EQ(capabilities, (TerminalCapabilities{true, true, 256, true, true}));
  EXPECT_EQ(errors, "");
}

// libtinfo refuses it, and so would vexlin's start.
TEST_F(OwnTerminfo, AHardCopyTerminalCannotPlaceItsCursor) {
  directory.compile("hcprt",
                    "hcprt|hard-copy printer, hc, os, cols#132, bel=^G, cr=\\r, cud1=\\n, "
                    "ind=\\n,\n");
  const auto [capabilities, errors] = readFor("hcprt");
  EXPECT_FALSE(capabilities.cursorAddressing);
  EXPECT_EQ(errors, "");
}

// TERM=unknown or dialup, as a login may leave it: libtinfo reads the
// entry and refuses it, and the terminal is as one TERM does not describe.
TEST_F(OwnTerminfo, AGenericTypeIsAnUnknownTerminal) {
  directory.compile("vexlin-generic", "vexlin-generic|a generic type, gn, clear=\\r\\n, el=\\r,\n");
  const auto [capabilities, errors] = readFor("vexlin-generic");
  EXPECT_EQ(capabilities, ecma48);
  EXPECT_EQ(errors, "");
}

// Never given to libtinfo, which reads past its buffers on some and writes
// on standard error about others: the terminal is one TERM does not
// describe, as one line says.
TEST_F(OwnTerminfo, ADamagedDescriptionIsTakenForNone) {
  const std::string entry =
      directory.compile("vexlin-test", test_support::testTerminalSource("vexlin-test"));
  for (const test_support::EntryDamage& damage : test_support::entryDamages()) {
    SCOPED_TRACE(damage.name);
    // Each damage is applied to the sound bytes kept in `entry`, not to the file, so damages do
    // not add up from one round to the next.
    directory.write("vexlin-test", damage.of(entry));
    const auto [capabilities, errors] = readFor("vexlin-test");
    EXPECT_EQ(capabilities, ecma48);
    EXPECT_EQ(errors, warningFor(directory.entryPath("vexlin-test")));
  }
}

TEST_F(OwnTerminfo, NoReadableFileIsTakenForNone) {
  // A directory stands where the entry's file is looked for: the name exists but cannot be read as
  // an entry.
  std::filesystem::create_directories(directory.entryPath("vexlin-test"));
  const auto [capabilities, errors] = readFor("vexlin-test");
  EXPECT_EQ(capabilities, ecma48);
  EXPECT_EQ(errors, warningFor(directory.entryPath("vexlin-test")));
}

TEST_F(OwnTerminfo, ADamagedQuickDumpIsTakenForNone) {
  const std::string dump = "hex:1A01" + std::string(60, '0');
  // Hides the fixture's TERMINFO until the test ends. The dump has 4 + 60 = 64 hexadecimal digits,
  // so 32 bytes: the two that begin a 0432 entry, then 30 zeros. The warning names the dump itself
  // as the place.
  const ScopedVariable inTerminfo("TERMINFO", dump);
  const auto [capabilities, errors] = readFor("vexlin-test");
  EXPECT_EQ(capabilities, ecma48);
  EXPECT_EQ(errors, warningFor(dump));
}

#endif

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
  // These three are carried over as they are, whatever colour mode was chosen, even when NO_COLOR
  // is set.
  EXPECT_EQ(style.eraseTakesBackground, given.capabilities.backgroundColourErase);
  EXPECT_EQ(style.columnMoves, given.capabilities.columnAddressing);
  EXPECT_EQ(style.wrapsAfterColumn80, given.capabilities.automaticMargins);
}

using ColourMode = TerminalStyle::ColourMode;

// The number of colours picks the mode: 0 gives none, 8 eightColours, 16 and 256 palette.
// COLORTERM raises 256 colours to trueColour, but NO_COLOR=1 beats it, while an empty NO_COLOR
// changes nothing. Capabilities written with four values leave the fifth at its default.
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
