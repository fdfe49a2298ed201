#pragma once

#include "console/console.h"

namespace vexlin {

// The values remembered for the whole run and offered again in brackets.
struct SessionDefaults {
  float fa = 0;
  float fb = 0;
  float bflInitial = 0;
  float bflFinal = 0;
  float bflIncrement = 0;
  float bfl = 0;
  float inputBeamDiameter = 0;
  float testDistance = 0;
  Text menuChoiceText;
};

// What the shell and every screen work with, from the first step to the
// last: the one console, the remembered values and the step under way.
struct RunContext {
  RunContext(KeySource& keys, Display& display) : console(keys, display) {}

  Console console;
  SessionDefaults defaults;
  CurrentStep step;
};

inline constexpr const char* calculationsTitle = "RaVozurerava Calculations";

// Clears the screen and writes the title line on row 3, as the menu and both
// calculation screens begin.
void writeCalculationsTitle(Console& console);

}  // namespace vexlin
