/*
 * Runs the program on scripted keys and works out from the recorded screens where a menu choice
 * led. One recorder supplies the keys and notes the screen at each Enter, so it must also receive
 * what is shown; a second one keeps the last screen.
 */
#include "support/core/program_run.h"

#include "base/run_endings.h"
#include "console/console.h"
#include "shell/run_program.h"
#include "support/core/screen_history.h"
#include "support/core/screen_layout.h"
#include "support/core/screen_reader.h"

namespace vexlin::test_support {

namespace {

// Hands every screen to both recorders.
class BothDisplays : public Display {
 public:
  BothDisplays(Display& first, Display& second) : first_(first), second_(second) {}
  void show(const Screen& screen, bool cursorVisible) override {
    first_.show(screen, cursorVisible);
    second_.show(screen, cursorVisible);
  }

 private:
  Display& first_;
  Display& second_;
};

}  // namespace

ProgramRun runProgramOn(ScriptedKeys& keys) {
  ScreensAtEnter atEnter(keys);
  RecordingDisplay recording;
  BothDisplays displays(atEnter, recording);
  ProgramRun run;
  try {
    // If the keys run out, the exception skips this assignment and status stays empty, while the
    // screens gathered so far are still returned.
    run.status = runProgram(atEnter, displays);
  } catch (const InputEnded&) {
  }
  run.screensAtEnter = std::move(atEnter.screens);
  run.last = recording.last;
  return run;
}

Destination destinationOfChoice(const ProgramRun& run, std::size_t choiceEnter) {
  const auto& screens = run.screensAtEnter;
  // The choice was the last Enter and the program returned by itself.
  if (run.status && screens.size() == choiceEnter + 1) return Destination::end;
  if (screens.size() <= choiceEnter + 1) return Destination::unknown;
  const Screen& next = screens[choiceEnter + 1];
  if (rowText(next, 7) == rowWith({{20, "1 . . . Separation vs BFL"}}) &&
      rowText(next, 23).starts_with(rowWith({{25, "Enter # of Option you want ?"}}))) {
    return Destination::menu;
  }
  // Both calculations open with the same prompt, so the screen two Enters later has to decide.
  // Without it the answer is unknown.
  if (!rowText(next, 5).starts_with(rowWith({{20, "Enter f(a)  ["}})) ||
      screens.size() <= choiceEnter + 3) {
    return Destination::unknown;
  }
  const Screen& third = screens[choiceEnter + 3];
  if (rowText(third, 8).starts_with(rowWith({{10, "Enter INITIAL"}}))) {
    return Destination::separationTable;
  }
  if (rowText(third, 7).starts_with(rowWith({{20, "Enter BFL   ["}}))) {
    return Destination::beamDiameterScreen;
  }
  return Destination::unknown;
}

}  // namespace vexlin::test_support
