#pragma once

#include "console/text.h"

namespace vexlin {

// The values remembered for the whole run and offered again in brackets.
// One record per run, created by runProgram and passed by reference.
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

}  // namespace vexlin
