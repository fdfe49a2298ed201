/*
 * Shows the title page, waits for an entry and then passes the same console and step on to the
 * instruction screen, so one call covers both.
 */
#include "shell/title_screen.h"

#include "console/write_line_at.h"
#include "shell/instruction_screen.h"

namespace vexlin {

namespace {
constexpr const char* programName = "Vexlin V 1.0";
constexpr const char* subtitle = "Laser Beam Expander Calculator";
constexpr const char* startPause = "Press <ENTER> to start";
}  // namespace

void showTitleScreen(Console& console, CurrentStep& step) {
  step.mark(2500);
  console.clearScreen();
  writeLineAt(console, 1, 33, programName);
  step.mark(2510);
  writeLineAt(console, 2, 25, subtitle);
  step.mark(2570);
  writeLineAt(console, 9, 1, repeatCharacter(78, "*"));

  // The pause text is written, not prompted, so the entry's "? " follows it.
  step.mark(2700);
  console.placeCursor(24, 1);
  console.writeText(startPause);
  // The entry is dropped; reading it serves only as the pause.
  console.readEntry();

  // Marked before the call, though the instruction screen soon replaces it with its own steps.
  step.mark(2710);
  showInstructionScreen(console, step);
}

}  // namespace vexlin
