#pragma once

#include <vector>

#include "console/console.h"
#include "support/core/scripted_keys.h"

namespace vexlin::test_support {

// Plays scripted keys and keeps, for every Enter taken, the screen that was
// last shown before it: what the user reads at each prompt and each pause.
// Serves a Console as both its keyboard and its display.
class ScreensAtEnter : public KeySource, public Display {
 public:
  explicit ScreensAtEnter(ScriptedKeys& keys) : keys_(keys) {}

  Key nextKey() override {
    const Key key = keys_.nextKey();
    if (key.kind == Key::Kind::enter) screens.push_back(last_);
    return key;
  }
  void show(const Screen& screen, bool) override { last_ = screen; }

  std::vector<Screen> screens;

 private:
  ScriptedKeys& keys_;
  Screen last_;
};

}  // namespace vexlin::test_support
