#pragma once

#include "console/screen.h"

namespace vexlin {

// Where a front end shows the model: a terminal or a stream of snapshots.
class ScreenOutput : public Display {
 public:
  // What is shown may be lost (a resize, the return from a stop): show the
  // last screen again in full.
  virtual void redraw() = 0;
  // The run is over: `atCursor` after a normal end, leaving the cursor at
  // its last position; otherwise below the screen, out of its way.
  virtual void leave(bool atCursor) = 0;
};

}  // namespace vexlin
