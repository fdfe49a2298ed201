// The real program's command line: what each argument list prints, on
// which stream, and the exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/e2e/pipe_run.h"
#include "support/e2e/terminal_view.h"

namespace vexlin::test_support {
namespace {

// Only the first line of the help text. The test below takes this very value as the sign to
// compare just the start of the output.
const std::string usageStart = "Usage: vexlin [OPTION]\n";
// The version, the copyright and the licence, as GNU programs print them.
const std::string versionLines =
    "vexlin " VEXLIN_VERSION
    "\n"
    "Copyright (c) 2026 the vexlin authors\n"
    "License MIT: <https://opensource.org/licenses/MIT>. There is NO WARRANTY.\n";

// The message for an argument not understood, as it names it.
std::string misuseNaming(const std::string& named) {
  // The quotes come from the caller, because an argument that was cut short has "..." after its
  // closing quote.
  return "vexlin: unrecognized argument " + named + "\nTry 'vexlin --help'.\n";
}
std::string misuseOf(const std::string& argument) { return misuseNaming("'" + argument + "'"); }

// One argument list with everything it must produce. Both streams are compared, so text on the
// wrong one fails the case.
struct CommandLineCase {
  const char* name;
  std::vector<std::string> arguments;
  int status;
  std::string output;  // the whole output, or its start for the usage text
  std::string errors;
  // Bytes that make no text of a Windows command line, or too many of them.
  bool posixOnly = false;
};
void PrintTo(const CommandLineCase& line, std::ostream* os) { *os << line.name; }

class CommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, AnswersOnTheRightStreamWithTheRightStatus) {
  PipeStart start;
  start.posixOnly = GetParam().posixOnly;
  const PipeRun run = runWithPipes(vexlinBinary(), "", start, GetParam().arguments);
  // WEXITSTATUS has a meaning only for a process that exited by itself, so a run ended by a signal
  // must stop the test here.
  ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
  EXPECT_EQ(WEXITSTATUS(run.status), GetParam().status);
  const std::string& output = GetParam().output;
  // Help is compared over the length of its first line, all other output in full, so extra text
  // after a version or beside a misuse message fails.
  EXPECT_EQ(output == usageStart ? run.output.substr(0, output.size()) : run.output, output);
  EXPECT_EQ(run.errors, GetParam().errors);
}

// The first of help and version wins, but only if the whole list is understood: "--help x" is a
// misuse. After "--" each argument is an operand, even "--help", and is refused. In the message,
// control bytes and bytes that are not valid UTF-8 appear as \x and two digits, while a
// well-formed accented letter stays as it is. An argument of 100,000 characters is cut to 64.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLine,
    testing::Values(
        CommandLineCase{"Help", {"--help"}, 0, usageStart, ""},
        CommandLineCase{"ShortHelp", {"-h"}, 0, usageStart, ""},
        CommandLineCase{"Version", {"--version"}, 0, versionLines, ""},
        CommandLineCase{"ShortVersion", {"-V"}, 0, versionLines, ""},
        CommandLineCase{"VersionAnsweredBeforeDoubleDash", {"-V", "--"}, 0, versionLines, ""},
        CommandLineCase{
            "HelpAfterDoubleDashIsAnOperand", {"--", "--help"}, 2, "", misuseOf("--help")},
        CommandLineCase{"SecondDoubleDashIsAnOperand", {"--", "--"}, 2, "", misuseOf("--")},
        CommandLineCase{"WordAfterDoubleDash", {"--", "x"}, 2, "", misuseOf("x")},
        CommandLineCase{"NotUnderstoodAfterHelp", {"--help", "x"}, 2, "", misuseOf("x")},
        CommandLineCase{"NotUnderstoodAfterVersion", {"-V", "--bogus"}, 2, "", misuseOf("--bogus")},
        CommandLineCase{"HelpBeforeVersion", {"--help", "-V"}, 0, usageStart, ""},
        CommandLineCase{"VersionBeforeHelp", {"--version", "-h"}, 0, versionLines, ""},
        CommandLineCase{"EscapeSequence", {"\x1b]0;x\a"}, 2, "", misuseOf("\\x1b]0;x\\x07")},
        CommandLineCase{
            "InvalidUtf8", {"caf\xc3\xa9\xff\xc3"}, 2, "", misuseOf("caf\xc3\xa9\\xff\\xc3"), true},
        CommandLineCase{"LongArgument",
                        {std::string(100'000, 'a')},
                        2,
                        "",
                        misuseNaming(std::string("'").append(64, 'a').append("'...")),
                        true},
        CommandLineCase{"Word", {"bogus"}, 2, "", misuseOf("bogus")},
        CommandLineCase{"UnknownOption", {"-x"}, 2, "", misuseOf("-x")},
        CommandLineCase{"OptionPrefix", {"--helpme"}, 2, "", misuseOf("--helpme")},
        CommandLineCase{"Empty", {""}, 2, "", misuseOf("")},
        CommandLineCase{"MisuseBeforeHelp", {"x", "--help"}, 2, "", misuseOf("x")}),
    [](const auto& info) { return std::string(info.param.name); });

// -- ends the options and nothing follows: the run is the one without
// arguments, byte for byte.
TEST(CommandLineOptionsEnd, DoubleDashAloneRunsTheProgram) {
  // Two Enters pass the opening screens, choice 1 takes the five values 10, 100, 150, 300 and 50,
  // and the closing 3 at the menu ends the run with status 0.
  const std::string keys = "\r\r1\r10\r100\r150\r300\r50\r\r3\r";
  const PipeRun plain = runWithPipes(vexlinBinary(), keys);
  const PipeRun run = runWithPipes(vexlinBinary(), keys, {}, {"--"});
  ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
  EXPECT_EQ(WEXITSTATUS(run.status), 0);
  // Two runs that both stopped early could still print the same, so a number from the output shows
  // that the calculation was reached.
  EXPECT_NE(run.output.find("176.6667"), std::string::npos);
  EXPECT_EQ(run.output, plain.output);
  EXPECT_EQ(run.errors, "");
}

TEST(CommandLineHelp, SaysWhatTheProgramIsAndWhereTheManualIs) {
  const PipeRun run = runWithPipes(vexlinBinary(), "", {}, {"--help"});
  for (const char* topic : {"laser beam expanders", "Keys:", "Pipe mode:", "NO_COLOR", "COLORTERM",
                            "TERM", "Exit status:", "man vexlin", "--  "}) {
    EXPECT_NE(run.output.find(topic), std::string::npos) << topic;
  }
  // The table above compares only the first line of the help, so this is where the short form is
  // held to the whole text.
  EXPECT_EQ(run.output, runWithPipes(vexlinBinary(), "", {}, {"-h"}).output);
}

// A program unpacked from a download keeps its file's name: the usage and
// the error tell to type that name.
TEST(CommandLineName, IsTheNameTheProgramWasCalledBy) {
  // mkdtemp writes the folder's real name over the six X's, so the string must be modifiable and
  // is used as the path afterwards.
  std::string folder = (std::filesystem::temp_directory_path() / "vexlin-name-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string program = folder + "/vexlin-1.0-linux-x86_64";
  // The target must be absolute, since a relative one would be looked up from the link's own
  // folder.
  std::filesystem::create_symlink(std::filesystem::absolute(vexlinBinary()), program);
  PipeStart start;
  start.posixOnly = true;
  const PipeRun help = runWithPipes(program, "", start, {"--help"});
  const PipeRun misuse = runWithPipes(program, "", start, {"x"});
  // Removed before the checks, so a failing one leaves no folder behind. remove_all deletes the
  // link itself and not the program it points to.
  std::filesystem::remove_all(folder);
  EXPECT_TRUE(help.output.starts_with("Usage: vexlin-1.0-linux-x86_64 [OPTION]\n")) << help.output;
  // The message still begins with the fixed "vexlin:"; only the command to type takes the name of
  // the link.
  EXPECT_EQ(misuse.errors,
            "vexlin: unrecognized argument 'x'\nTry 'vexlin-1.0-linux-x86_64 --help'.\n");
}

}  // namespace
}  // namespace vexlin::test_support
