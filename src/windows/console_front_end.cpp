#include "windows/console_front_end.h"

#include <memory>
#include <string_view>

#include "base/run_endings.h"
#include "shell/command_line.h"
#include "shell/run_program.h"
#include "terminal/snapshot.h"
#include "windows/console_keys.h"
#include "windows/standard_handles.h"

namespace vexlin {

namespace {

// Set by the control handler, which runs on a thread of its own; the main
// thread waits on it beside the console input.
HANDLE interruption = nullptr;
HANDLE mainThread = nullptr;

// Returning TRUE keeps the system's default handler, which would end the process at once, from
// running before the console is restored.
BOOL WINAPI onControlEvent(DWORD event) {
  SetEvent(interruption);
  // A pipe is read without a wait that the event could end.
  CancelSynchronousIo(mainThread);
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
  // Closing the window ends the process when the handler returns: give the
  // main thread the time to restore and end it first.
  Sleep(INFINITE);
  return TRUE;
}

std::unique_ptr<ScreenOutput> outputOn(HANDLE output) {
  DWORD mode = 0;
  if (isConsole(output, mode)) return std::make_unique<ConsoleOutput>(output);
  return std::make_unique<SnapshotOutput>(
      [output](std::string_view bytes) { writeScreen(output, bytes); }, true);
}

}  // namespace

ConsoleFrontEnd::ConsoleFrontEnd()
    : FrontEnd(outputOn(GetStdHandle(STD_OUTPUT_HANDLE))),
      input_(GetStdHandle(STD_INPUT_HANDLE)),
      console_(dynamic_cast<ConsoleOutput*>(&output())),
      pipeInput_(keys(), KeyDecoder::Mode::pipe, true) {
  interruption = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &mainThread, 0,
                  FALSE, DUPLICATE_SAME_ACCESS);
  SetConsoleCtrlHandler(onControlEvent, TRUE);
  DWORD mode = 0;
  if (isConsole(input_, mode)) {
    originalInputMode_ = mode;
    // Keys one at a time, no echo; Ctrl-C stays the system's, and resizes
    // come as events.
    const DWORD keyMode = (mode & ~(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_MOUSE_INPUT |
                                    ENABLE_VIRTUAL_TERMINAL_INPUT)) |
                          ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT;
    SetConsoleMode(input_, keyMode);
  }
}

// Calls putBack directly while this class's members still exist; from the base destructor the
// override could no longer be reached.
ConsoleFrontEnd::~ConsoleFrontEnd() {
  if (!restored()) putBack(std::nullopt);
}

void ConsoleFrontEnd::waitForKeys() {
  if (!originalInputMode_) {
    readPipeBytes();
    return;
  }
  const HANDLE watched[2] = {input_, interruption};
  const DWORD ready = WaitForMultipleObjects(2, watched, FALSE, INFINITE);
  if (ready == WAIT_OBJECT_0 + 1) endInterrupted();
  if (ready != WAIT_OBJECT_0) throwWindowsFailure(keyboardWaitFailure);
  readConsoleEvents();
}

// A console's input never ends: a read that fails is an error, unless the
// interruption cut it short.
void ConsoleFrontEnd::readConsoleEvents() {
  INPUT_RECORD records[64];
  DWORD count = 0;
  if (!ReadConsoleInputW(input_, records, 64, &count)) {
    const DWORD error = GetLastError();
    endIfInterrupted();
    throwWindowsFailure(keyboardReadFailure, error);
  }
  for (DWORD index = 0; index < count; ++index) {
    const INPUT_RECORD& record = records[index];
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
      output().redraw();
    } else if (record.EventType == KEY_EVENT) {
      const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
      const ConsoleKeyEvent event{key.bKeyDown != FALSE, key.wRepeatCount, key.wVirtualKeyCode,
                                  static_cast<char16_t>(key.uChar.UnicodeChar),
                                  key.dwControlKeyState};
      keys().add(keysForConsoleEvent(event));
    }
  }
}

void ConsoleFrontEnd::readPipeBytes() {
  // No standard input at all, as a closed descriptor on POSIX.
  if (input_ == nullptr || input_ == INVALID_HANDLE_VALUE) {
    pipeInput_.end();
    return;
  }
  char bytes[BytesToKeys::readSize];
  DWORD count = 0;
  const bool read = ReadFile(input_, bytes, sizeof bytes, &count, nullptr);
  const DWORD error = read ? ERROR_SUCCESS : GetLastError();
  endIfInterrupted();
  // A pipe whose writer has gone fails the read: that is its end.
  if (read ? count == 0 : error == ERROR_BROKEN_PIPE) {
    pipeInput_.end();
    return;
  }
  if (!read) throwWindowsFailure(keyboardReadFailure, error);
  pipeInput_.add(std::string_view(bytes, count));
}

void ConsoleFrontEnd::endIfInterrupted() {
  if (WaitForSingleObject(interruption, 0) == WAIT_OBJECT_0) endInterrupted();
}

// ExitProcess runs no destructors of the main thread's objects, so the console must be restored
// before it.
void ConsoleFrontEnd::endInterrupted() {
  restore(std::nullopt);
  ExitProcess(interruptedStatus);
}

// The two tests are independent, because one stream may be a console while the other is
// redirected.
void ConsoleFrontEnd::putBack(std::optional<CursorPlace> keptCursor) {
  if (console_) console_->leave(keptCursor);
  if (originalInputMode_) SetConsoleMode(input_, *originalInputMode_);
}

int runOnStandardStreams(std::span<const char* const> arguments) {
  // Comes before anything is printed, as text mode would write each \n as \r\n.
  useBinaryStandardStreams();
  if (const std::optional<int> status = answerCommandLine(arguments)) return *status;
  return runToTheEnd([] { return std::make_unique<ConsoleFrontEnd>(); }, runProgram);
}

}  // namespace vexlin
