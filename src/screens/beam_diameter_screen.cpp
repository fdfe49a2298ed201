#include "screens/beam_diameter_screen.h"

namespace vexlin {

void showBeamDiameterScreen(Console&, SessionDefaults&, CurrentStep&) {}

}  // namespace vexlin
