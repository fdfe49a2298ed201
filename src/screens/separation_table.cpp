#include "screens/separation_table.h"

namespace vexlin {

void showSeparationTable(Console&, SessionDefaults&, CurrentStep&) {}

}  // namespace vexlin
