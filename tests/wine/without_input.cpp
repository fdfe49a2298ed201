// Starts a program with no standard input handle, as Windows starts one
// whose parent gives it none: under wine a closed descriptor 0 does not do,
// since wine opens its working folder there.
//
//   without_input <program> [arguments...]
//
// Ends with the program's status.
#include "start_program.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  STARTUPINFOA startup{};
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullptr;
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  if (!startProgram(argv + 1, argc - 1, startup, process)) return 3;
  return statusOf(process);
}
