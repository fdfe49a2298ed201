// Starts a program in this console and acts on the console from inside it,
// as a user's window would: the end-to-end run under wine cannot resize the
// console or press Ctrl-Break through the pseudo-terminal.
//
//   console_helper <command file> <program> [arguments...]
//
// Each time the command file appears it is read, carried out and deleted,
// which tells the test that it was: "size COLUMNS ROWS" sets the size of
// the screen buffer, "break" sends Ctrl-Break. Ends with the program's status.
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

BOOL WINAPI ignoreControlEvent(DWORD) { return TRUE; }

void carryOut(const std::string& command) {
  std::istringstream words(command);
  std::string verb;
  words >> verb;
  if (verb == "size") {
    SHORT columns = 0, rows = 0;
    words >> columns >> rows;
    SetConsoleScreenBufferSize(GetStdHandle(STD_OUTPUT_HANDLE), COORD{columns, rows});
  } else if (verb == "break") {
    GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, 0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  SetConsoleCtrlHandler(ignoreControlEvent, TRUE);
  std::string commandLine;
  for (int index = 2; index < argc; ++index) {
    commandLine += std::string(index > 2 ? " " : "") + '"' + argv[index] + '"';
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return 3;
  }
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
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  return static_cast<int>(status);
}
