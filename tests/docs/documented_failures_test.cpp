// The failure locations that the README and the manual page list are the
// steps at which whole runs really fail: every listed step is reached by a
// run below, and no run, nor any of a sweep over extreme values, fails
// elsewhere.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/core/program_run.h"
#include "support/core/screen_reader.h"
#include "support/core/scripted_keys.h"

namespace vexlin::test_support {
namespace {

using Locations = std::set<int>;

std::vector<std::string> linesOfFile(const std::string& relativePath) {
  std::ifstream file(std::string(VEXLIN_SOURCE_DIR) + "/" + relativePath);
  EXPECT_TRUE(file) << relativePath;
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

void addNumbersOf(const std::string& text, Locations& locations) {
  static const std::regex number("[0-9]+");
  for (std::sregex_iterator it(text.begin(), text.end(), number), end; it != end; ++it) {
    locations.insert(std::stoi(it->str()));
  }
}

// The first column of the README's table "| Location | What it means |".
Locations readmeLocations() {
  const std::vector<std::string> lines = linesOfFile("README.md");
  Locations locations;
  std::size_t at = 0;
  while (at < lines.size() && lines[at] != "| Location | What it means |") ++at;
  for (at += 2; at < lines.size() && lines[at].starts_with("| "); ++at) {
    addNumbersOf(lines[at].substr(0, lines[at].find(" |", 2)), locations);
  }
  return locations;
}

// The tags of the .TP list in the manual page's "Error screen" subsection.
Locations manualLocations() {
  const std::vector<std::string> lines = linesOfFile("docs/vexlin.1");
  Locations locations;
  std::size_t at = 0;
  while (at < lines.size() && lines[at] != ".SS Error screen") ++at;
  for (++at; at + 1 < lines.size() && !lines[at].starts_with(".S"); ++at) {
    if (lines[at] == ".TP" && lines[at + 1].starts_with(".B ")) {
      addNumbersOf(lines[at + 1], locations);
    }
  }
  return locations;
}

// The failures an error screen showed during a run, as (number, location).
std::set<std::pair<int, int>> failuresShown(const ProgramRun& run) {
  static const std::regex errorLine("Error No\\. +([0-9]+) +has occurred at location +([0-9]+)");
  std::set<std::pair<int, int>> failures;
  auto note = [&](const Screen& screen) {
    const std::string row = rowText(screen, 10);
    std::smatch match;
    if (std::regex_search(row, match, errorLine)) {
      failures.insert({std::stoi(match[1].str()), std::stoi(match[2].str())});
    }
  };
  for (const Screen& screen : run.screensAtEnter) note(screen);
  note(run.last);
  return failures;
}

// Past the title and the instructions, then `entries`, each ended by Enter.
ProgramRun runEntries(const std::vector<std::string>& entries) {
  ScriptedKeys keys;
  keys.enter().enter();
  for (const std::string& entry : entries) keys.line(entry);
  return runProgramOn(keys);
}

struct FailureCase {
  const char* name;
  std::vector<std::string> entries;  // the menu choice, then the prompts' answers
  int number;
  int location;
};
void PrintTo(const FailureCase& failure, std::ostream* os) { *os << failure.name; }

const std::vector<FailureCase> failureCases = {
    {"MenuChoiceTooSmallToRead", {"1E-4933"}, 6, 85},
    {"TableFaTooLarge", {"1", "1E39"}, 6, 100},
    {"TableFbTooSmallToRead", {"1", "", "1E-4933"}, 6, 110},
    {"TableInitialTooLarge", {"1", "", "", "-1E39"}, 6, 120},
    {"TableFinalTooLarge", {"1", "", "", "", "1E39"}, 6, 130},
    {"TableIncrementTooLarge", {"1", "", "", "", "", "1E39"}, 6, 140},
    {"TableNextBflTooLarge", {"1", "1", "1", "3E38", "3E38", "3E38"}, 6, 200},
    {"TableFaZero", {"1", "0", "100", "150", "300", "50"}, 11, 1005},
    {"TableFbZero", {"1", "10", "0", "150", "300", "50"}, 11, 1005},
    {"TableRangeThroughZero", {"1", "10", "100", "-100", "100", "50"}, 11, 1005},
    {"BeamFaTooLarge", {"2", "1E39"}, 6, 310},
    {"BeamFbTooLarge", {"2", "", "1E39"}, 6, 320},
    {"BeamBflTooLarge", {"2", "", "", "1E39"}, 6, 330},
    {"BeamInputDiameterTooLarge", {"2", "", "", "", "1E39"}, 6, 360},
    {"BeamTestDistanceTooLarge", {"2", "", "", "", "", "1E39"}, 6, 370},
    {"BeamBflZero", {"2", "10", "100", "0"}, 11, 1005},
    {"SeparationStepTooLarge", {"2", "1E20", "1E20", "2E20"}, 6, 1005},
    {"SeparationTooLarge", {"2", "1E-10", "2E38", "3E38"}, 6, 1010},
    {"OutputDiameterFaZero", {"2", "0", "100", "100", "2", "50"}, 11, 380},
    {"OutputDiameterTooLarge", {"2", "1E-30", "1", "1", "1E10", "0"}, 6, 380},
    {"DiameterBeforeOutputLensTooLarge", {"2", "1", "1", "1", "2", "-3E38"}, 6, 400},
    {"DiameterBeyondOutputLensBflZero", {"2", "1", "0", "0", "1", "1E7"}, 11, 410},
    {"DiameterBeyondOutputLensTooLarge", {"2", "1", "1", "1", "2", "3E38"}, 6, 410},
};

class DocumentedFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(DocumentedFailure, FailsWhereTheReadmeAndTheManualSay) {
  const FailureCase& failure = GetParam();
  const ProgramRun run = runEntries(failure.entries);
  const std::set<std::pair<int, int>> expected = {{failure.number, failure.location}};
  EXPECT_EQ(failuresShown(run), expected);
  EXPECT_TRUE(readmeLocations().contains(failure.location));
  EXPECT_TRUE(manualLocations().contains(failure.location));
}

INSTANTIATE_TEST_SUITE_P(Runs, DocumentedFailure, testing::ValuesIn(failureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// No documented location that no run reaches, in either document.
TEST(DocumentedFailures, ListTheLocationsTheRunsReachAndNoOthers) {
  Locations reached;
  for (const FailureCase& failure : failureCases) reached.insert(failure.location);
  EXPECT_EQ(readmeLocations(), reached);
  EXPECT_EQ(manualLocations(), reached);
}

// Each calculation over every combination of extreme and ordinary values:
// whatever fails, fails at a documented location with failure 6 or 11.
class ExtremeValues : public testing::TestWithParam<const char*> {};

TEST_P(ExtremeValues, FailOnlyAtDocumentedLocations) {
  const std::vector<std::string> values = {"0", "1", "-2", "3E38", "-1E-38", "1E20"};
  const Locations documented = readmeLocations();
  std::set<std::pair<int, int>> seen;
  const std::size_t count = values.size();
  for (std::size_t combination = 0; combination < count * count * count * count * count;
       ++combination) {
    std::vector<std::string> entries = {GetParam()};
    for (std::size_t rest = combination, prompt = 0; prompt < 5; ++prompt, rest /= count) {
      entries.push_back(values[rest % count]);
    }
    // Past the first pages of a table.
    entries.insert(entries.end(), 3, "");
    for (const auto& failure : failuresShown(runEntries(entries))) seen.insert(failure);
  }
  for (const auto& [number, location] : seen) {
    EXPECT_TRUE(number == 6 || number == 11) << number << " at " << location;
    EXPECT_TRUE(documented.contains(location)) << number << " at " << location;
  }
  EXPECT_GE(seen.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(MenuOptions, ExtremeValues, testing::Values("1", "2"));

}  // namespace
}  // namespace vexlin::test_support
