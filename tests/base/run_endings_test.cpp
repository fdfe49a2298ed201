// The README's exit-status table against the statuses the program ends
// with: a status changed on one side only fails here.
#include "base/run_endings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace vexlin {
namespace {

struct TableRow {
  std::string status;
  std::string when;
};

std::string trimmed(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return {};
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// The rows of the table under "## Exit status", its header and rule left out.
std::vector<TableRow> exitStatusTable() {
  std::ifstream readme(VEXLIN_README);
  std::vector<TableRow> rows;
  bool inSection = false;
  for (std::string line; std::getline(readme, line);) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## Exit status";
    if (!inSection || line.rfind("| ", 0) != 0) continue;
    const std::size_t middle = line.find('|', 1);
    const TableRow row{trimmed(line.substr(1, middle - 1)),
                       trimmed(line.substr(middle + 1, line.rfind('|') - middle - 1))};
    if (row.status != "Status") rows.push_back(row);
  }
  return rows;
}

struct NamedEnding {
  const char* name;
  int status;
  std::string rowHolds;  // what the ending's row, and only its row, says
};
void PrintTo(const NamedEnding& ending, std::ostream* os) { *os << ending.name; }

// Not in the table: unrecoveredFailureStatus, since every failure a run
// raises is one the error screen takes over, and interruptedStatus, which
// is Windows' own for Ctrl-C.
const std::vector<NamedEnding> namedEndings = {
    {"successStatus", successStatus, "option 3 of the menu ended the run"},
    {"inputEndedStatus", inputEndedStatus,
     std::string(inputEndedMessage.substr(0, inputEndedMessage.size() - 1))},
    {"platformFailureStatus", platformFailureStatus, "vexlin: cannot write the screen"},
    {"outOfMemoryStatus", outOfMemoryStatus,
     std::string(outOfMemoryMessage.substr(0, outOfMemoryMessage.size() - 1))},
    {"stackTooSmallStatus", stackTooSmallStatus,
     std::string(stackTooSmallMessage.substr(0, stackTooSmallMessage.size() - 1))},
    {"misuseStatus", misuseStatus, "the command line was not understood"},
    {"unusableTerminalStatus", unusableTerminalStatus, "cannot place its cursor"},
};

class ExitStatusTable : public testing::TestWithParam<NamedEnding> {};

TEST_P(ExitStatusTable, HasTheEndingInOneRowWithItsStatus) {
  std::vector<std::string> statuses;
  for (const TableRow& row : exitStatusTable()) {
    if (row.when.find(GetParam().rowHolds) != std::string::npos) statuses.push_back(row.status);
  }
  EXPECT_EQ(statuses, std::vector<std::string>{std::to_string(GetParam().status)});
}

INSTANTIATE_TEST_SUITE_P(Endings, ExitStatusTable, testing::ValuesIn(namedEndings),
                         [](const auto& info) { return std::string(info.param.name); });

// The signals' rows are the shell's 128 plus the signal number.
TEST(ExitStatusTableRows, AreEachANamedEndingOrASignal) {
  const std::vector<TableRow> rows = exitStatusTable();
  ASSERT_FALSE(rows.empty()) << "no exit-status table in " << VEXLIN_README;
  for (const TableRow& row : rows) {
    bool named = false;
    for (const NamedEnding& ending : namedEndings) {
      named = named || row.when.find(ending.rowHolds) != std::string::npos;
    }
    const bool signal = std::stoi(row.status) > 128 && row.when.find("SIG") != std::string::npos;
    EXPECT_TRUE(named || signal) << row.status << " | " << row.when;
  }
}

}  // namespace
}  // namespace vexlin
