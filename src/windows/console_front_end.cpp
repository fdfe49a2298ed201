#include "windows/console_front_end.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/snapshot.h"
#include "windows/console_keys.h"

namespace vexlin {

namespace {

// What a console process ends with when Ctrl-C stops it (STATUS_CONTROL_C_EXIT).
constexpr UINT interruptedStatus = 0xC000013A;

// Set by the control handler, which runs on a thread of its own; the main
// thread waits on it beside the console input.
HANDLE interruption = nullptr;
HANDLE mainThread = nullptr;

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

bool isConsole(HANDLE handle, DWORD& mode) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

void writeAll(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written == 0) {
      return;
    }
    bytes.remove_prefix(written);
  }
}

}  // namespace

void useBinaryStandardStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

ConsoleFrontEnd::ConsoleFrontEnd()
    : input_(GetStdHandle(STD_INPUT_HANDLE)), pipeDecoder_(KeyDecoder::Mode::pipe, true) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (isConsole(output, mode)) {
    auto console = std::make_unique<ConsoleOutput>(output);
    console_ = console.get();
    output_ = std::move(console);
  } else {
    output_ = std::make_unique<SnapshotOutput>(
        [output](std::string_view bytes) { writeAll(output, bytes); }, true);
  }
  interruption = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &mainThread, 0,
                  FALSE, DUPLICATE_SAME_ACCESS);
  SetConsoleCtrlHandler(onControlEvent, TRUE);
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

ConsoleFrontEnd::~ConsoleFrontEnd() { restore(std::nullopt); }

Key ConsoleFrontEnd::nextKey() {
  while (keys_.empty()) {
    if (inputEnded_) return Key{Key::Kind::endOfInput};
    waitForKeys();
  }
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void ConsoleFrontEnd::show(const Screen& screen, bool cursorVisible) {
  output_->show(screen, cursorVisible);
}

void ConsoleFrontEnd::entryBegins() { output_->entryBegins(); }

void ConsoleFrontEnd::endRun() { restore(output_->shownCursor()); }

int ConsoleFrontEnd::endAfterInputEnded() {
  restore(std::nullopt);
  writeAll(GetStdHandle(STD_ERROR_HANDLE), inputEndedMessage);
  return inputEndedStatus;
}

void ConsoleFrontEnd::waitForKeys() {
  if (!originalInputMode_) {
    readPipeBytes();
    return;
  }
  const HANDLE watched[2] = {input_, interruption};
  const DWORD ready = WaitForMultipleObjects(2, watched, FALSE, INFINITE);
  if (ready == WAIT_OBJECT_0 + 1) endInterrupted();
  if (ready != WAIT_OBJECT_0) {
    endInput();
    return;
  }
  readConsoleEvents();
}

void ConsoleFrontEnd::readConsoleEvents() {
  INPUT_RECORD records[64];
  DWORD count = 0;
  if (!ReadConsoleInputW(input_, records, 64, &count)) {
    endInput();
    return;
  }
  for (DWORD index = 0; index < count; ++index) {
    const INPUT_RECORD& record = records[index];
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
      output_->redraw();
    } else if (record.EventType == KEY_EVENT) {
      const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
      const ConsoleKeyEvent event{key.bKeyDown != FALSE, key.wRepeatCount, key.wVirtualKeyCode,
                                  static_cast<char16_t>(key.uChar.UnicodeChar),
                                  key.dwControlKeyState};
      for (const Key& each : keysForConsoleEvent(event)) keys_.push_back(each);
    }
  }
}

void ConsoleFrontEnd::readPipeBytes() {
  char bytes[4096];
  DWORD count = 0;
  const bool read = ReadFile(input_, bytes, sizeof bytes, &count, nullptr);
  if (WaitForSingleObject(interruption, 0) == WAIT_OBJECT_0) endInterrupted();
  if (!read || count == 0) {
    endInput();
    return;
  }
  std::vector<Key> keys;
  pipeDecoder_.feed(std::string_view(bytes, count), 0, keys);
  keys_.insert(keys_.end(), keys.begin(), keys.end());
}

void ConsoleFrontEnd::endInput() {
  std::vector<Key> keys;
  pipeDecoder_.finish(keys);
  keys_.insert(keys_.end(), keys.begin(), keys.end());
  inputEnded_ = true;
}

void ConsoleFrontEnd::endInterrupted() {
  restore(std::nullopt);
  ExitProcess(interruptedStatus);
}

void ConsoleFrontEnd::restore(std::optional<CursorPlace> keptCursor) {
  if (restored_) return;
  restored_ = true;
  output_->endOfRun();
  if (console_) console_->leave(keptCursor);
  if (originalInputMode_) SetConsoleMode(input_, *originalInputMode_);
}

}  // namespace vexlin
