/*
 * Checks isSoundCompiledEntry(), which judges the bytes of a compiled terminfo entry, and
 * findCompiledDescription(), which searches for one. CompiledEntries compiles a good entry before
 * each of its tests, whose bytes are then damaged or copied elsewhere. DescriptionSearch adds two
 * more directories and looks at the state found and at its place. A damaged entry ends the search,
 * while a place without the entry lets it go on.
 */
#include "posix/terminfo_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/core/terminfo_entries.h"

namespace vexlin {
namespace {

using test_support::EntryDamage;
using test_support::entryDamages;
using test_support::TerminfoDirectory;
using test_support::testTerminalSource;

class CompiledEntries : public testing::Test {
 protected:
  void SetUp() override {
    entry = directory.compile("vexlin-test", testTerminalSource("vexlin-test"));
    // The format's number is stored low byte first: 0x011A is 0432 in octal. A failed ASSERT in
    // SetUp keeps the test's body from running on an entry of another format.
    ASSERT_EQ(entry.substr(0, 2), "\x1a\x01") << "the 0432 format";
  }

  TerminfoDirectory directory;
  std::string entry;
};

TEST_F(CompiledEntries, OfBothFormatsAreSound) {
  EXPECT_TRUE(isSoundCompiledEntry(entry));
  const std::string wide =
      directory.compile("vexlin-wide", testTerminalSource("vexlin-wide", true));
  // Low byte first again: 0x021E is 01036 in octal.
  EXPECT_EQ(wide.substr(0, 2), "\x1e\x02") << "the 01036 format";
  EXPECT_TRUE(isSoundCompiledEntry(wide));
  const std::string hardCopy = directory.compile(
      "hcprt", "hcprt|hard-copy printer, hc, os, cols#132, bel=^G, cr=\\r, cud1=\\n, ind=\\n,\n");
  EXPECT_TRUE(isSoundCompiledEntry(hardCopy));
}

// Every entry the system's libtinfo reads.
TEST(SystemEntries, AreSound) {
  // Counts the entries looked at. Which of the directories exist depends on the system, and
  // without the count the test would pass where none does.
  int checked = 0;
  for (const char* directory : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) {
    if (!std::filesystem::is_directory(directory)) continue;
    for (const auto& letter : std::filesystem::directory_iterator(directory)) {
      if (!letter.is_directory()) continue;
      for (const auto& file : std::filesystem::directory_iterator(letter)) {
        // This follows symbolic links, so a name linked to another entry's file is checked as
        // well.
        if (!file.is_regular_file()) continue;
        EXPECT_TRUE(isSoundCompiledEntry(test_support::fileBytes(file.path().string())))
            << file.path();
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 0);
}

TEST_F(CompiledEntries, DamagedOnesAreNotSound) {
  for (const EntryDamage& damage : entryDamages()) {
    EXPECT_FALSE(isSoundCompiledEntry(damage.of(entry))) << damage.name;
  }
}

using State = FoundDescription::State;

// `directory` already holds the sound vexlin-test from CompiledEntries; `other` and `home` hold
// only what a test puts there.
class DescriptionSearch : public CompiledEntries {
 protected:
  // The places are the values of TERMINFO, HOME and TERMINFO_DIRS, in the order they are searched;
  // nullopt stands for a variable that is not set.
  FoundDescription find(const TerminfoPlaces& places) const {
    return findCompiledDescription("vexlin-test", places);
  }
  // A damaged copy of the entry, under `name` in `where`.
  void writeDamaged(const TerminfoDirectory& where, std::string_view name) const {
    where.write(name, entry.substr(0, entry.size() / 2));
  }

  TerminfoDirectory other;
  TerminfoDirectory home;
};

TEST_F(DescriptionSearch, FindsTheFirstOfTheSearch) {
  const std::string expected = directory.entryPath("vexlin-test");
  const FoundDescription inTerminfo = find({directory.path(), std::nullopt, std::nullopt});
  EXPECT_EQ(inTerminfo.state, State::sound);
  EXPECT_EQ(inTerminfo.place, expected);
  // `other` has no entry and the element between the two colons is empty; neither may end the
  // search before it comes to `directory`.
  const FoundDescription inDirs =
      find({std::nullopt, std::nullopt, other.path() + "::" + directory.path()});
  EXPECT_EQ(inDirs.state, State::sound);
  EXPECT_EQ(inDirs.place, expected);
  std::filesystem::create_directories(home.path() + "/.terminfo/v");
  std::filesystem::copy_file(expected, home.path() + "/.terminfo/v/vexlin-test");
  // `directory` holds the entry too, but comes last, so the copy under the home directory must
  // win.
  const FoundDescription inHome = find({other.path(), home.path(), directory.path()});
  EXPECT_EQ(inHome.place, home.path() + "/.terminfo/v/vexlin-test");
  EXPECT_EQ(find({std::nullopt, std::nullopt, std::nullopt}).state, State::absent);
}

TEST_F(DescriptionSearch, ADamagedOneHidesTheOthers) {
  writeDamaged(other, "vexlin-test");
  // The sound entry in `directory` is within reach through the third place, yet the search must
  // end at the half entry.
  const FoundDescription found = find({other.path(), std::nullopt, directory.path()});
  EXPECT_EQ(found.state, State::damaged);
  EXPECT_EQ(found.place, other.entryPath("vexlin-test"));
}

// As libtinfo built for a file system that ignores case files them.
TEST_F(DescriptionSearch, FindsAnEntryUnderItsHexadecimalLetter) {
  // The subdirectory is named by the code of the first letter: 'v' is 0x76.
  std::filesystem::create_directories(other.path() + "/76");
  std::filesystem::copy_file(directory.entryPath("vexlin-test"), other.path() + "/76/vexlin-test");
  const FoundDescription found = find({other.path(), std::nullopt, std::nullopt});
  EXPECT_EQ(found.state, State::sound);
  EXPECT_EQ(found.place, other.path() + "/76/vexlin-test");
}

TEST_F(DescriptionSearch, WhatIsNoReadableFileIsDamaged) {
  std::filesystem::create_directories(other.entryPath("vexlin-test"));
  EXPECT_EQ(find({other.path(), std::nullopt, directory.path()}).state, State::damaged);
  // mkfifo fails on a name that exists, so the directory has to go first.
  std::filesystem::remove(other.entryPath("vexlin-test"));
  // Opening it must not wait for a writer.
  ASSERT_EQ(::mkfifo(other.entryPath("vexlin-test").c_str(), 0600), 0);
  EXPECT_EQ(find({other.path(), std::nullopt, directory.path()}).state, State::damaged);
}

TEST_F(DescriptionSearch, ReadsQuickDumpsAsLibtinfoDoes) {
  for (const int form : {1, 2}) {
    SCOPED_TRACE(form);
    const std::string dump = directory.quickDump("vexlin-test", form);
    // Line breaks inside a dump have to be passed over in decoding; this makes sure the dump has
    // some.
    ASSERT_NE(dump.find('\n'), std::string::npos) << "infocmp writes dumps over several lines";
    const FoundDescription found = find({dump, std::nullopt, directory.path()});
    EXPECT_EQ(found.state, State::sound);
    // `directory` offers a sound entry as well, so the state alone would not show which was taken.
    // A place that starts with the dump's own prefix does.
    EXPECT_EQ(found.place.substr(0, 4), dump.substr(0, 4));
    // A dump among the directories of TERMINFO_DIRS keeps its prefix's colon.
    EXPECT_EQ(find({std::nullopt, std::nullopt, other.path() + ":" + dump}).state, State::sound);
  }
  // Forty digits F make 20 bytes of 0xFF, which start with neither format's number. The sound
  // entry in `directory` stays hidden behind them.
  const FoundDescription damaged =
      find({"hex:" + std::string(40, 'F'), std::nullopt, directory.path()});
  EXPECT_EQ(damaged.state, State::damaged);
  // A dump of another terminal leaves the search going on.
  directory.compile("vexlin-other", testTerminalSource("vexlin-other"));
  const FoundDescription further =
      find({directory.quickDump("vexlin-other", 1), std::nullopt, directory.path()});
  EXPECT_EQ(further.place, directory.entryPath("vexlin-test"));
}

// The name becomes the last part of a path below its first letter, as in v/vexlin-test. If names
// were not checked, "." would lead to /./., an existing directory, and the state would be damaged
// instead of absent.
TEST(DescriptionNames, ThatCouldLeaveTheDirectoryFindNothing) {
  for (const char* name : {"", ".", "..", "x/vexlin-test", "a:b"}) {
    EXPECT_EQ(findCompiledDescription(name, {"/", std::nullopt, std::nullopt}).state,
              FoundDescription::State::absent)
        << name;
  }
}

}  // namespace
}  // namespace vexlin
