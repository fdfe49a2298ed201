#pragma once

#include <windows.h>

#include <optional>

#include "terminal/bytes_to_keys.h"
#include "terminal/front_end.h"
#include "windows/console_output.h"

namespace vexlin {

// The program's keyboard and display on its standard handles under Windows.
// Each handle is a console or not, as GetConsoleMode tells: console input is
// read as key events, console output drawn with the cell API; anything else
// is a pipe, read and written as bytes exactly as on POSIX (the same key
// decoding, the same snapshots, UTF-8 and no line-end translation).
// Ctrl-C, Ctrl-Break and closing the window wake the wait for keys, which
// restores the console and ends the process with the status Ctrl-C gives.
class ConsoleFrontEnd final : public FrontEnd {
 public:
  ConsoleFrontEnd();
  // Any other way out than the two endings (a platform failure) restores
  // the console as an interruption does.
  ~ConsoleFrontEnd();
  ConsoleFrontEnd(const ConsoleFrontEnd&) = delete;
  ConsoleFrontEnd& operator=(const ConsoleFrontEnd&) = delete;

 private:
  void waitForKeys() override;
  void putBack(std::optional<CursorPlace> keptCursor) override;
  void readConsoleEvents();
  void readPipeBytes();
  // The control handler sets the interruption before it cancels a read.
  void endIfInterrupted();
  [[noreturn]] void endInterrupted();

  HANDLE input_;
  std::optional<DWORD> originalInputMode_;
  // The output when it is a console, otherwise null.
  ConsoleOutput* console_;
  BytesToKeys pipeInput_;
};

}  // namespace vexlin
