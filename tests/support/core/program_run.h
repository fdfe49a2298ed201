#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "console/seams.h"
#include "support/core/scripted_keys.h"

namespace vexlin::test_support {

// A whole run of the program on scripted keys.
struct ProgramRun {
  // For every Enter taken, the screen shown last before it.
  std::vector<Screen> screensAtEnter;
  // The screen shown last of all.
  Screen last;
  // The exit status, or none when the keys ran out first.
  std::optional<int> status;
};

ProgramRun runProgramOn(ScriptedKeys& keys);

enum class Destination { menu, separationTable, beamDiameterScreen, end, unknown };

// Where the menu choice taken at Enter number `choiceEnter` (from 0) led,
// told by what follows it: the end of the run, the menu drawn again, or a
// calculation screen, which its third prompt tells apart (INITIAL on row 8
// for the table, BFL on row 7 for the beam screen), so the keys must carry
// two Enters past the first prompt.
Destination destinationOfChoice(const ProgramRun& run, std::size_t choiceEnter);

}  // namespace vexlin::test_support
