#pragma once

#include <windows.h>

#include <deque>
#include <memory>
#include <optional>

#include "base/run_endings.h"
#include "console/console.h"
#include "terminal/key_decoder.h"
#include "terminal/screen_output.h"
#include "windows/console_output.h"

namespace vexlin {

// Puts the C runtime's standard output and error in binary mode, so that
// what is printed through them has the same bytes as on POSIX.
void useBinaryStandardStreams();

// The program's keyboard and display on its standard handles under Windows.
// Each handle is a console or not, as GetConsoleMode tells: console input is
// read as key events, console output drawn with the cell API; anything else
// is a pipe, read and written as bytes exactly as on POSIX (the same key
// decoding, the same snapshots, UTF-8 and no line-end translation).
// Ctrl-C, Ctrl-Break and closing the window wake the wait for keys, which
// restores the console and ends the process with the status Ctrl-C gives.
// main drives it as it drives the POSIX FrontEnd, whose two endings these are.
class ConsoleFrontEnd final : public KeySource, public Display {
 public:
  ConsoleFrontEnd();
  // Any other way out restores the console as an interruption does.
  ~ConsoleFrontEnd();
  ConsoleFrontEnd(const ConsoleFrontEnd&) = delete;
  ConsoleFrontEnd& operator=(const ConsoleFrontEnd&) = delete;

  Key nextKey() override;
  void show(const Screen& screen, bool cursorVisible) override;
  void entryBegins() override;
  void endRun();
  int endAfterInputEnded();

 private:
  void waitForKeys();
  void readConsoleEvents();
  void readPipeBytes();
  void endInput();
  [[noreturn]] void endInterrupted();
  void restore(std::optional<CursorPlace> keptCursor);

  HANDLE input_;
  std::optional<DWORD> originalInputMode_;
  std::unique_ptr<ScreenOutput> output_;
  // The output when it is a console, otherwise null.
  ConsoleOutput* console_ = nullptr;
  KeyDecoder pipeDecoder_;
  std::deque<Key> keys_;
  bool inputEnded_ = false;
  bool restored_ = false;
};

}  // namespace vexlin
