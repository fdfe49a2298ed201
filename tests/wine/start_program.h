// What the helpers under wine share: starting the program they are given.
#pragma once

#include <windows.h>

#include <string>

// Starts the program named by `arguments[0]` with the arguments after it,
// handing on the handles that `startup` names or, without
// STARTF_USESTDHANDLES, the helper's own. False when it cannot start.
inline bool startProgram(char** arguments, int count, STARTUPINFOA& startup,
                         PROCESS_INFORMATION& process) {
  std::string commandLine;
  for (int index = 0; index < count; ++index) {
    commandLine += std::string(index > 0 ? " " : "") + '"' + arguments[index] + '"';
  }
  startup.cb = sizeof startup;
  return CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process) != FALSE;
}

// Waits for the program to end; yields its status.
inline int statusOf(const PROCESS_INFORMATION& process) {
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  return static_cast<int>(status);
}
