#pragma once

#include "screens/run_context.h"

namespace vexlin {

// Menu option 1: separation versus back focal length (steps 99 to 200 and
// 1100 to 1400).
void showSeparationTable(RunContext& run);

// Menu option 2: beam diameter at a test location (steps 300 to 450).
void showBeamDiameterScreen(RunContext& run);

}  // namespace vexlin
