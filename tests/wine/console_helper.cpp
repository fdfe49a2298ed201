// Starts a program in this console and acts on the console from inside it,
// as a user's window would: under wine a resize of the pseudo-terminal does
// not reach the console.
//
//   console_helper <command file> <program> [arguments...]
//
// Each time the command file appears it is read, carried out and deleted,
// which tells the test that it was: "size COLUMNS ROWS" sets the size of
// the window and its screen buffer. Ends with the program's status.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "start_program.h"

namespace {

// Ctrl-C is meant for the program; the helper outlives it to hand on its status.
BOOL WINAPI ignoreControlEvent(DWORD) { return TRUE; }

void carryOut(const std::string& command) {
  std::istringstream words(command);
  std::string verb;
  words >> verb;
  if (verb == "size") {
    SHORT columns = 0, rows = 0;
    words >> columns >> rows;
    // The window never exceeds the buffer: it shrinks first and grows last.
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info;
    GetConsoleScreenBufferInfo(output, &info);
    const SMALL_RECT smaller{0, 0, static_cast<SHORT>(std::min<int>(columns, info.dwSize.X) - 1),
                             static_cast<SHORT>(std::min<int>(rows, info.dwSize.Y) - 1)};
    SetConsoleWindowInfo(output, TRUE, &smaller);
    SetConsoleScreenBufferSize(output, COORD{columns, rows});
    const SMALL_RECT window{0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(rows - 1)};
    SetConsoleWindowInfo(output, TRUE, &window);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  SetConsoleCtrlHandler(ignoreControlEvent, TRUE);
  STARTUPINFOA startup{};
  PROCESS_INFORMATION process{};
  if (!startProgram(argv + 2, argc - 2, startup, process)) return 3;
  // The file is looked for between waits for the program's end.
  while (WaitForSingleObject(process.hProcess, 20) == WAIT_TIMEOUT) {
    std::ifstream file(argv[1]);
    if (!file) continue;
    std::string command;
    std::getline(file, command);
    file.close();
    carryOut(command);
    DeleteFileA(argv[1]);
  }
  return statusOf(process);
}
