/*
 * Checks the name a program is called by and the usage text printed under such a name. A table of
 * argument lists goes through calledName, where a missing, null or empty first argument, or a path
 * ending in a slash, gives "vexlin". The usage text is then built for both manual places, its ends
 * pinned and its middles compared.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexlin {
namespace {

struct CalledNameCase {
  // The program's own path comes first, as in argv; the list may be empty or hold a null.
  std::vector<const char*> arguments;
  std::string name;
};

TEST(CalledName, IsTheBaseNameTheProgramIsCalledBy) {
  const CalledNameCase cases[] = {
      {{"vexlin", "--help"}, "vexlin"},
      {{"./vexlin-1.0-linux-x86_64"}, "vexlin-1.0-linux-x86_64"},
      {{"/usr/local/bin/vexlin"}, "vexlin"},
      {{"C:\\Program Files\\vexlin\\vexlin.exe"}, "vexlin"},
      {{"/build-web/vexlin.js"}, "vexlin"},
      // Only the suffix goes, never the whole name.
      {{".exe"}, ".exe"},
      {{"dir/"}, "vexlin"},
      {{""}, "vexlin"},
      {{nullptr}, "vexlin"},
      {{}, "vexlin"},
  };
  for (const CalledNameCase& c : cases) {
    // The message reads element 0 only after the empty check, since the last case has none.
    EXPECT_EQ(calledName(c.arguments), c.name) << (c.arguments.empty() ? "(none)" : c.arguments[0]);
  }
}

TEST(UsageText, NamesTheProgramAndWhereItsBuildShipsTheManual) {
  const std::string installed = usageText("vexlin", ManualPlace::installed);
  const std::string beside = usageText("vexlin-1.0", ManualPlace::besideProgram);
  EXPECT_TRUE(installed.starts_with("Usage: vexlin [OPTION]\nA calculator")) << installed;
  EXPECT_TRUE(beside.starts_with("Usage: vexlin-1.0 [OPTION]\nA calculator")) << beside;
  EXPECT_TRUE(installed.ends_with("\n\nThe manual: man vexlin\n")) << installed;
  EXPECT_TRUE(beside.ends_with("\n\nThe manual, beside the program: man ./vexlin.1\n")) << beside;
  // Between the two lines the texts are the same.
  EXPECT_EQ(installed.substr(installed.find('\n'), installed.rfind("\n\n") - installed.find('\n')),
            beside.substr(beside.find('\n'), beside.rfind("\n\n") - beside.find('\n')));
}

}  // namespace
}  // namespace vexlin
